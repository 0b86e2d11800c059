// Argument parsing for morventa-snapshot: every value checked before anything is drawn.
#include "SnapshotOptions.h"

#include <cmath>
#include <limits>

namespace {

constexpr int MaximumSide = 8192;

int IndexIn(const QStringList& names, const QString& name)
{
    return static_cast<int>(names.indexOf(name));
}

const QStringList Examples{"none", "9.1", "9.2", "9.3", "9.4"};
const QStringList Motions{"none", "x", "y", "z", "all"};
const QStringList Projections{"perspective", "parallel"};
const QStringList Views{"front", "front-right", "front-top", "front-right-top"};

std::optional<std::int64_t> WholeNumber(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || text.trimmed() != text)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> Int32(const QString& text)
{
    const auto value = WholeNumber(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

} // namespace

QString SnapshotUsage()
{
    return QStringLiteral(
        "usage: morventa-snapshot [options] OUTPUT.png\n"
        "Renders the frame that Projekt MORVENTA shows for a view into a PNG file.\n"
        "  --example none|9.1|9.2|9.3|9.4                     default none\n"
        "  --values V1,V2,V3        three 32-bit integers      default 0,0,0\n"
        "  --motion none|x|y|z|all  the rotation axis          default none\n"
        "  --angle DEG              an integer angle           default 0\n"
        "  --projection perspective|parallel                   default perspective\n"
        "  --view front|front-right|front-top|front-right-top  default front\n"
        "  --axes                   draw the coordinate axes   default off\n"
        "  --size WxH               client area in pixels      default 800x600\n"
        "  --help\n");
}

std::optional<TSnapshotOptions> ParseSnapshotArguments(const QStringList& arguments, QString& error)
{
    TSnapshotOptions options;
    auto fail = [&error](const QString& message) -> std::optional<TSnapshotOptions> {
        error = message;
        return std::nullopt;
    };
    for (int index = 0; index < arguments.size(); ++index) {
        QString argument = arguments.at(index);
        if (!argument.startsWith(QStringLiteral("--"))) {
            if (!options.Output.isEmpty())
                return fail(QStringLiteral("more than one output file: %1").arg(argument));
            options.Output = argument;
            continue;
        }
        QString value;
        const bool takesValue = argument != QStringLiteral("--axes") && argument != QStringLiteral("--help");
        if (const qsizetype equals = argument.indexOf('='); equals >= 0) {
            value = argument.mid(equals + 1);
            argument = argument.left(equals);
        } else if (takesValue) {
            if (index + 1 >= arguments.size())
                return fail(QStringLiteral("%1 needs a value").arg(argument));
            value = arguments.at(++index);
        }

        if (argument == QStringLiteral("--help")) {
            options.Help = true;
        } else if (argument == QStringLiteral("--axes")) {
            options.Axes = true;
        } else if (argument == QStringLiteral("--example")) {
            if (IndexIn(Examples, value) < 0)
                return fail(QStringLiteral("--example: unknown example \"%1\" (none, 9.1, 9.2, 9.3, 9.4)").arg(value));
            options.Example = value;
        } else if (argument == QStringLiteral("--values")) {
            const QStringList parts = value.split(',');
            std::optional<std::int32_t> parsed[3];
            if (parts.size() == 3)
                for (int part = 0; part < 3; ++part)
                    parsed[part] = Int32(parts.at(part));
            if (parts.size() != 3 || !parsed[0] || !parsed[1] || !parsed[2])
                return fail(QStringLiteral("--values: \"%1\" is not three 32-bit integers V1,V2,V3").arg(value));
            options.Value1 = *parsed[0];
            options.Value2 = *parsed[1];
            options.Value3 = *parsed[2];
        } else if (argument == QStringLiteral("--motion")) {
            if (IndexIn(Motions, value) < 0)
                return fail(QStringLiteral("--motion: unknown motion \"%1\" (none, x, y, z, all)").arg(value));
            options.Motion = value;
        } else if (argument == QStringLiteral("--angle")) {
            // The program's angle never passes 1e10 in magnitude.
            const auto angle = WholeNumber(value);
            if (!angle || std::llabs(*angle) > 10000000000LL)
                return fail(QStringLiteral("--angle: \"%1\" is not an integer from -1e10 to 1e10").arg(value));
            options.Angle = static_cast<float>(*angle);
        } else if (argument == QStringLiteral("--projection")) {
            if (IndexIn(Projections, value) < 0)
                return fail(QStringLiteral("--projection: unknown projection \"%1\" (perspective, parallel)").arg(value));
            options.Projection = value;
        } else if (argument == QStringLiteral("--view")) {
            if (IndexIn(Views, value) < 0)
                return fail(QStringLiteral("--view: unknown view \"%1\" (front, front-right, front-top, "
                                           "front-right-top)")
                                .arg(value));
            options.View = value;
        } else if (argument == QStringLiteral("--size")) {
            const QStringList sides = value.split('x');
            const auto width = sides.size() == 2 ? Int32(sides.at(0)) : std::nullopt;
            const auto height = sides.size() == 2 ? Int32(sides.at(1)) : std::nullopt;
            if (!width || !height || *width < 1 || *height < 1 || *width > MaximumSide || *height > MaximumSide)
                return fail(QStringLiteral("--size: \"%1\" is not WxH with sides from 1 to %2").arg(value).arg(MaximumSide));
            options.Size = {*width, *height};
        } else {
            return fail(QStringLiteral("unknown option %1").arg(argument));
        }
    }
    if (!options.Help && options.Output.isEmpty())
        return fail(QStringLiteral("no output file given (morventa-snapshot [options] OUTPUT.png)"));
    return options;
}

void ApplySnapshotOptions(const TSnapshotOptions& options, TViewState& state)
{
    static constexpr std::uint8_t Falls[] = {0, 1, 2, 11, 12};
    state.Fall = Falls[IndexIn(Examples, options.Example)];
    SelectMotion(state, IndexIn(Motions, options.Motion));
    state.Angle = options.Angle;
    SelectProjection(state, IndexIn(Projections, options.Projection));
    SelectViewpoint(state, IndexIn(Views, options.View));
    state.AxesOn = options.Axes;
}

TSpinValues SnapshotSpinValues(const TSnapshotOptions& options)
{
    return {1, options.Value1, options.Value2, options.Value3};
}
