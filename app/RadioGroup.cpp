// The radio group: items spread evenly down the group, one click event per change.
#include "RadioGroup.h"

#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int itemIndex, QWidget* parent)
    : QGroupBox(caption, parent)
{
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 0, 2, 2);
    column->setSpacing(0);
    for (int index = 0; index < items.size(); ++index) {
        auto* item = new QRadioButton(items.at(index), this);
        buttons_.addButton(item, index);
        column->addWidget(item);
        items_.push_back(item);
    }
    if (itemIndex >= 0 && itemIndex < items.size())
        items_.at(static_cast<std::size_t>(itemIndex))->setChecked(true);
    // Connected after the initial selection, which raises no click.
    connect(&buttons_, &QButtonGroup::idToggled, this, [this](int /*id*/, bool checked) {
        if (checked)
            emit Click(this);
    });
}
