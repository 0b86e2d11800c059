// Argument parsing for morventa-snapshot: every value checked before anything is drawn.
#include "SnapshotOptions.h"

#include "SpinEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Turns a command line into checked options, and the options into a view state and one rendered
// picture. The parser stores the word options as text after finding them in the lists below; the
// apply step later turns each word into its position in the same list, so both halves depend on
// these lists. A caller parses first, makes a renderer from the resulting pixel size and scale,
// and then renders. The side limit applies twice, to the client area and to the scaled picture.
constexpr int MaximumSide = 8192;
constexpr double MinimumScale = 0.5;
constexpr double MaximumScale = 4.0;

// Gives -1 for a name that is not in the list. The parser rejects a word on that result, and
// ApplySnapshotOptions uses the position unchecked.
int IndexIn(const QStringList& names, const QString& name)
{
    return static_cast<int>(names.indexOf(name));
}

// The order carries meaning: a word's position picks the entry of Falls or is handed to a Select
// function. Add or move a word only together with its counterpart there.
const QStringList Examples{"none", "9.1", "9.2", "9.3", "9.4"};
const QStringList Motions{"none", "x", "y", "z", "all"};
const QStringList Projections{"perspective", "parallel"};
const QStringList Views{"front", "front-right", "front-top", "front-right-top"};

// QString's conversion tolerates blanks around a number, so the comparison with the trimmed text
// is what refuses " 5".
std::optional<std::int64_t> WholeNumber(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || text.trimmed() != text)
        return std::nullopt;
    return value;
}

// The options that take one word of a fixed list, and where each is kept.
struct ChoiceOption
{
    QString Name;
    // A reference, so the list must outlive the table. The lists stand above the table in this
    // file and are therefore constructed first.
    const QStringList& Choices;
    QString TSnapshotOptions::*Field;
};

const ChoiceOption ChoiceOptions[] = {
    {QStringLiteral("--example"), Examples, &TSnapshotOptions::Example},
    {QStringLiteral("--motion"), Motions, &TSnapshotOptions::Motion},
    {QStringLiteral("--projection"), Projections, &TSnapshotOptions::Projection},
    {QStringLiteral("--view"), Views, &TSnapshotOptions::View},
};

} // namespace

// Names, choices, defaults and limits are repeated here by hand, so a change to a list, a default
// or a bound needs the same change in this text.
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
        "  --scale F                device pixels per pixel, from 0.5 to 4: text and lines\n"
        "                           grow with the picture, as on a scaled screen  default 1\n"
        "  --help\n");
}

// Reads from left to right, so a repeated option overrides its earlier value. The first bad
// argument ends the parse and the partly filled options are dropped; error is left untouched on
// success.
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
        // Splits at the first equals sign, so "--size=640x480" and "--size 640x480" end up with
        // the same name and value.
        if (const qsizetype equals = argument.indexOf('='); equals >= 0) {
            value = argument.mid(equals + 1);
            argument = argument.left(equals);
        } else if (takesValue) {
            if (index + 1 >= arguments.size())
                return fail(QStringLiteral("%1 needs a value").arg(argument));
            // Advancing index consumes the value, so "--angle -90" works and a value is never read
            // as an option or output file.
            value = arguments.at(++index);
        }

        const auto choice = std::find_if(std::begin(ChoiceOptions), std::end(ChoiceOptions),
                                         [&argument](const ChoiceOption& option) { return option.Name == argument; });
        if (choice != std::end(ChoiceOptions)) {
            if (IndexIn(choice->Choices, value) < 0)
                return fail(QStringLiteral("%1: unknown value \"%2\" (%3)")
                                .arg(argument, value, choice->Choices.join(QStringLiteral(", "))));
            options.*(choice->Field) = value;
        } else if (argument == QStringLiteral("--help")) {
            options.Help = true;
        } else if (argument == QStringLiteral("--axes")) {
            options.Axes = true;
        } else if (argument == QStringLiteral("--values")) {
            const QStringList parts = value.split(',');
            std::optional<std::int32_t> parsed[3];
            if (parts.size() == 3)
                for (int part = 0; part < 3; ++part)
                    parsed[part] = ParseSpinText(parts.at(part));
            if (parts.size() != 3 || !parsed[0] || !parsed[1] || !parsed[2])
                return fail(QStringLiteral("--values: \"%1\" is not three 32-bit integers V1,V2,V3").arg(value));
            options.Value1 = *parsed[0];
            options.Value2 = *parsed[1];
            options.Value3 = *parsed[2];
        } else if (argument == QStringLiteral("--angle")) {
            // The program's angle never passes 1e10 in magnitude.
            const auto angle = WholeNumber(value);
            // The empty case is tested first, because the magnitude check dereferences the result.
            if (!angle || std::llabs(*angle) > 10000000000LL)
                return fail(QStringLiteral("--angle: \"%1\" is not an integer from -1e10 to 1e10").arg(value));
            // A float holds every integer only up to 16777216; a larger angle may be rounded, as
            // 16777217 becomes 16777216.
            options.Angle = static_cast<float>(*angle);
        } else if (argument == QStringLiteral("--size")) {
            const QStringList sides = value.split('x');
            const auto width = sides.size() == 2 ? ParseSpinText(sides.at(0)) : std::nullopt;
            const auto height = sides.size() == 2 ? ParseSpinText(sides.at(1)) : std::nullopt;
            if (!width || !height || *width < 1 || *height < 1 || *width > MaximumSide || *height > MaximumSide)
                return fail(QStringLiteral("--size: \"%1\" is not WxH with sides from 1 to %2").arg(value).arg(MaximumSide));
            options.Size = {*width, *height};
        } else if (argument == QStringLiteral("--scale")) {
            bool ok = false;
            const double scale = value.toDouble(&ok);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too.
            if (!ok || !(scale >= MinimumScale && scale <= MaximumScale))
                return fail(QStringLiteral("--scale: \"%1\" is not a number from %2 to %3")
                                .arg(value).arg(MinimumScale).arg(MaximumScale));
            options.Scale = scale;
        } else {
            return fail(QStringLiteral("unknown option %1").arg(argument));
        }
    }
    // Checked after the loop because size and scale may come in either order. Each can be valid
    // alone and still fail together: 5000x600 at scale 2 would be 10000 pixels wide.
    const QSize pixels = options.PixelSize();
    if (pixels.width() < 1 || pixels.height() < 1 || pixels.width() > MaximumSide || pixels.height() > MaximumSide)
        return fail(QStringLiteral("--size and --scale: the picture would be %1x%2 pixels; each side must be from 1 to %3")
                        .arg(pixels.width()).arg(pixels.height()).arg(MaximumSide));
    // A request for help needs no output file, but the other checks still apply to it.
    if (!options.Help && options.Output.isEmpty())
        return fail(QStringLiteral("no output file given (morventa-snapshot [options] OUTPUT.png)"));
    return options;
}

// Expects words that the parser has accepted or the defaults; an unlisted example would index
// before the start of Falls.
void ApplySnapshotOptions(const TSnapshotOptions& options, TViewState& state)
{
    // Indexed by position in Examples: "9.3" is at position 3 and gives 11.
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

// Each side is rounded separately, halves away from zero: 801x601 at scale 1.5 gives 1202x902.
QSize TSnapshotOptions::PixelSize() const
{
    return {static_cast<int>(std::lround(Size.width() * Scale)), static_cast<int>(std::lround(Size.height() * Scale))};
}

QImage RenderSnapshot(TOffscreenRenderer& renderer, const TSnapshotOptions& options)
{
    TViewState state;
    // Must come before the options are applied, which set their choices on top of the start
    // values.
    SetCameraStartValues(state);
    ApplySnapshotOptions(options, state);
    return renderer.Render(state, SnapshotSpinValues(options));
}
