// A captioned group of radio buttons in one column that reports only changes of its selection.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include <vector>

class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, int itemIndex, QWidget* parent);

    int ItemIndex() const { return buttons_.checkedId(); }
    QRadioButton* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    int ItemCount() const { return static_cast<int>(items_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Raised after the user has selected an item other than the selected one.
    void Click(QObject* sender);

private:
    QButtonGroup buttons_;
    std::vector<QRadioButton*> items_;
};
