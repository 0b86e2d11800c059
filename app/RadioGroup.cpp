// The radio group: items spread evenly down the group, one click event per change.
#include "RadioGroup.h"

#include <QEvent>
#include <QFocusEvent>
#include <QProxyStyle>
#include <QVBoxLayout>

namespace {

// The application's style with the radio mark of a classic desktop: 12 pixels, where the style's
// own 14 leave two rows between the marks of five items in a group of 105 pixels, so that they
// seem to touch.
class TRadioMarkStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
            return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int itemIndex, QWidget* parent)
    : QGroupBox(caption, parent)
{
    setAutoFillBackground(true);
    // Every item gets an equal share of the inner height, its mark centred in it, as the
    // platform's radio group does.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 2, 0);
    column->setSpacing(0);
    for (int index = 0; index < items.size(); ++index) {
        auto* item = new QRadioButton(items.at(index), this);
        item->installEventFilter(this);
        buttons_.addButton(item, index);
        column->addWidget(item, 1);
        items_.push_back(item);
    }
    // Made after the items, so that it is deleted after them, as children go in order.
    auto* markStyle = new TRadioMarkStyle;
    markStyle->setParent(this);
    for (QRadioButton* item : items_)
        item->setStyle(markStyle);
    if (itemIndex >= 0 && itemIndex < items.size())
        items_.at(static_cast<std::size_t>(itemIndex))->setChecked(true);
    // Connected after the initial selection, which raises no click.
    connect(&buttons_, &QButtonGroup::idToggled, this, [this](int /*id*/, bool checked) {
        if (checked)
            emit Click(this);
    });
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    // Tab and Shift+Tab enter the group at its selected item, whichever end they come from.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QAbstractButton* selected = buttons_.checkedButton();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && selected != nullptr &&
            selected != watched)
            selected->setFocus(reason);
    }
    return QGroupBox::eventFilter(watched, event);
}
