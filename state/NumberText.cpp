// The number grammar of the options, written once so that no option takes what another refuses.
#include "NumberText.h"

#include <QRegularExpression>

std::optional<std::int64_t> ReadWholeNumber(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

std::optional<double> ReadDecimal(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QString(text).replace(',', '.').toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
