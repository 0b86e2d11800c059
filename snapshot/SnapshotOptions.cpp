// Argument parsing for morventa-snapshot: every value checked before anything is drawn.
#include "SnapshotOptions.h"

#include "Choices.h"
#include "NumberText.h"
#include "PixelReport.h"
#include "Scene.h"
#include "SheetLayout.h"
#include "SpinText.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The language of the error lines: German until a valid --lang has been read, so a mistake in --lang
// itself or before it is German. The readers of single values (factor pairs, equations, --vary's
// parts) have no options at hand, so the parse keeps the language here, for its own thread.
thread_local TLanguage errorLanguage = TLanguage::German;

// The lookup happens at the moment of the call, so a text made before --lang has been read stays
// German. The result still holds its %1, %2 places, which the caller fills, and the literal has to
// be marked for the context "Errors" to be found in a catalogue.
QString Said(const char* text)
{
    return TranslatedIn(errorLanguage, "Errors", text);
}

constexpr int MaximumSide = 8192;
// Every picture, a sheet too, has at most the pixels of the largest single picture.
constexpr std::int64_t MaximumPicturePixels = std::int64_t{MaximumSide} * MaximumSide;
// A GIF counts its delays in hundredths, and viewers play delays below 2 as 10.
constexpr int MaximumGifFramesPerSecond = 50;
constexpr double MinimumScale = 0.5;
constexpr double MaximumScale = 4.0;
constexpr double MinimumMagnification = 1.0;
constexpr double MaximumMagnification = 3.0;
constexpr std::int64_t MaximumAngle = 10000000000LL;  // the program's angle never passes 1e10

std::optional<std::int64_t> WholeNumber(const QString& text)
{
    return ReadWholeNumber(text);
}

// Reads --angle and all three numbers of --vary angle=, so the step is held to the same 1e10 as
// the two ends. Both limits are themselves allowed.
std::optional<std::int64_t> Angle(const QString& text)
{
    // Compared on both sides: the magnitude of the lowest 64-bit number does not exist.
    const auto angle = WholeNumber(text);
    if (!angle || *angle < -MaximumAngle || *angle > MaximumAngle)
        return std::nullopt;
    return angle;
}

// Takes what ParseSpinText takes, a 32-bit number, and widens it to fit the Number column of
// VariedParameters. The widening also matters for ranges: from the lowest to the highest 32-bit
// value is 4294967295, which 32 signed bits could not hold.
std::optional<std::int64_t> Value(const QString& text)
{
    const auto value = ParseSpinText(text);
    return value ? std::optional<std::int64_t>(*value) : std::nullopt;
}

// Both limits are allowed. The narrowing to int comes after the comparison in 64 bits, so a huge
// number is refused rather than cut down to one that happens to lie in the range.
std::optional<int> Count(const QString& text, int lowest, int highest)
{
    const auto count = WholeNumber(text);
    if (!count || *count < lowest || *count > highest)
        return std::nullopt;
    return static_cast<int>(*count);
}

const QStringList FactorWords = Words(BlendFactorChoices);
const QStringList EquationWords = Words(BlendEquationChoices);

QString JoinedWords(std::span<const TChoice> choices)
{
    return Words(choices).join(QStringLiteral(", "));
}

// ---------------------------------------------------------------------------------------------------
// The view's parts. Each reader takes one option's value into the view and returns what is wrong with
// it, or nothing; the option and --vary call the same one, so that a part and whatever follows from it
// are set in one place. A range that --vary runs over sets its numbers with the option's setter.

using ViewReader = QString (*)(const QString& value, TSnapshotView& view);

// What is wrong with a word that the table lacks, or nothing.
QString UnknownWord(std::span<const TChoice> choices, const QString& value)
{
    if (ChoiceByWord(choices, value) != nullptr)
        return {};
    return Said(QT_TRANSLATE_NOOP("Errors", "unbekannter Wert \"%1\" (%2)")).arg(value, JoinedWords(choices));
}

// A part that keeps its word.
QString ReadWord(std::span<const TChoice> choices, const QString& value, QString& part)
{
    QString problem = UnknownWord(choices, value);
    if (problem.isEmpty())
        part = value;
    return problem;
}

// A part that is on or off: its choice's code is 1 or 0.
QString ReadSwitch(std::span<const TChoice> choices, const QString& value, bool& part)
{
    QString problem = UnknownWord(choices, value);
    if (problem.isEmpty())
        part = ChoiceByWord(choices, value)->Code != 0;
    return problem;
}

// The word must be in the table, since the result of the search is used without a test. Callers
// therefore check the word with IndexIn first, or get it from a value that was checked when the
// options were read.
int CodeOf(std::span<const TChoice> choices, const QString& word)
{
    return ChoiceByWord(choices, word)->Code;
}

QString ReadExample(const QString& value, TSnapshotView& view) { return ReadWord(ExampleChoices, value, view.Example); }
QString ReadMotion(const QString& value, TSnapshotView& view) { return ReadWord(MotionChoices, value, view.Motion); }
QString ReadProjection(const QString& value, TSnapshotView& view) { return ReadWord(ProjectionChoices, value, view.Projection); }
QString ReadView(const QString& value, TSnapshotView& view) { return ReadWord(ViewChoices, value, view.View); }

void SetAngle(TSnapshotView& view, std::int64_t angle)
{
    view.Angle = static_cast<float>(angle);
}

QString ReadAngle(const QString& value, TSnapshotView& view)
{
    const auto angle = Angle(value);
    if (!angle)
        return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist keine ganze Zahl von -1e10 bis 1e10")).arg(value);
    SetAngle(view, *angle);
    return {};
}

template <std::int32_t TSnapshotView::*Part>
void SetValue(TSnapshotView& view, std::int64_t value)
{
    view.*Part = static_cast<std::int32_t>(value);
}

QString ReadValues(const QString& value, TSnapshotView& view)
{
    const QStringList parts = value.split(',');
    std::optional<std::int64_t> parsed[3];
    if (parts.size() == 3)
        for (int part = 0; part < 3; ++part)
            parsed[part] = Value(parts.at(part));
    if (parts.size() != 3 || !parsed[0] || !parsed[1] || !parsed[2])
        return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" sind nicht drei 32-Bit-Ganzzahlen V1,V2,V3")).arg(value);
    SetValue<&TSnapshotView::Value1>(view, *parsed[0]);
    SetValue<&TSnapshotView::Value2>(view, *parsed[1]);
    SetValue<&TSnapshotView::Value3>(view, *parsed[2]);
    return {};
}

// "SRC,DST" as two factors; left as they were when the pair is wrong.
QString ReadFactorPair(const QString& value, TBlendFactors& factors)
{
    const QStringList parts = value.split(',');
    if (parts.size() != 2)
        return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist nicht QUELLE,ZIEL: zwei aus %2")).arg(value, FactorWords.join(QStringLiteral(", ")));
    for (const QString& part : parts)
        if (!FactorWords.contains(part))
            return Said(QT_TRANSLATE_NOOP("Errors", "unbekannter Faktor \"%1\" (%2)")).arg(part, FactorWords.join(QStringLiteral(", ")));
    factors = {CodeOf(BlendFactorChoices, parts.at(0)), CodeOf(BlendFactorChoices, parts.at(1))};
    return {};
}

QString ReadBlend(const QString& value, TSnapshotView& view)
{
    return ReadFactorPair(value, view.Blend.Colour);
}

// "EQ" or "EQ,EQ_ALPHA". The alpha follows the colour's equation unless it was given one of its own,
// which a colour's equation read later (from --vary) keeps.
QString ReadEquation(const QString& value, TSnapshotView& view)
{
    const QStringList parts = value.split(',');
    if (parts.size() > 2)
        return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist nicht GLEICHUNG oder GLEICHUNG,ALPHA")).arg(value);
    for (const QString& part : parts)
        if (!EquationWords.contains(part))
            return Said(QT_TRANSLATE_NOOP("Errors", "unbekannte Gleichung \"%1\" (%2)")).arg(part, EquationWords.join(QStringLiteral(", ")));
    view.Blend.Equation = CodeOf(BlendEquationChoices, parts.at(0));
    if (parts.size() == 2) {
        view.Blend.EquationAlpha = CodeOf(BlendEquationChoices, parts.at(1));
        view.EquationAlphaGiven = true;
    } else if (!view.EquationAlphaGiven) {
        view.Blend.EquationAlpha = view.Blend.Equation;
    }
    return {};
}

// Premultiplied colours come with factors of their own; without them the colour's are the default.
QString ReadPremultiplied(const QString& value, TSnapshotView& view)
{
    const QString problem = ReadSwitch(SwitchChoices, value, view.Blend.Premultiplied);
    if (problem.isEmpty())
        view.Blend.Colour = view.Blend.Premultiplied ? PremultipliedFactors : TBlendFactors{};
    return problem;
}

QString ReadDepthWrite(const QString& value, TSnapshotView& view) { return ReadSwitch(DepthWriteChoices, value, view.Blend.DepthWrite); }
QString ReadOrder(const QString& value, TSnapshotView& view) { return ReadSwitch(OrderChoices, value, view.Blend.Sorted); }
QString ReadSrgb(const QString& value, TSnapshotView& view) { return ReadSwitch(SwitchChoices, value, view.Blend.Srgb); }

// A method's word: "sorted" is --order sorted by another name; the others keep the drawing order and
// draw the transparent steps their way.
QString ReadOit(const QString& value, TSnapshotView& view)
{
    QString problem;
    const auto oit = ReadOitWord(value, errorLanguage, problem);
    if (!oit)
        return problem;
    view.Blend.Sorted = oit->Method == TOitMethod::Sorted;
    view.Blend.Oit = oit->Method == TOitMethod::Sorted ? TOitSetup{} : *oit;
    view.OitWord = value;
    return {};
}

// ---------------------------------------------------------------------------------------------------
// What --vary runs over.

// The label of a word's choice: what its control shows, or for an example its name.
QString LabelOf(std::span<const TChoice> choices, const QString& word)
{
    return ChoiceLabel(*ChoiceByWord(choices, word));
}

// "Value1 = 5", and where the example draws with the value as an alpha, the alpha that GL uses
// after its clamping, in the language's number format: "Value1 = 5 (Alpha 0,25)".
QString ValueLabel(const TSnapshotView& state, int number, std::int32_t value)
{
    // The number is written as given even where the alpha is clamped, so two cells with different
    // values may show the same alpha.
    QString label = QStringLiteral("Value%1 = %2").arg(number).arg(value);
    if (ValueIsAlpha(ChoiceByWord(ExampleChoices, state.Example)->Code, number)) {
        label += Translated("Snapshot", " (Alpha %1)").arg(AlphaText(AlphaFromValue(value)));
    }
    return label;
}

// The label of an equation, with the alpha's where it has its own.
QString EquationLabel(const TBlendSetup& blend)
{
    QString label = QStringLiteral("equation %1").arg(BlendWord(BlendEquationChoices, blend.Equation));
    if (blend.EquationAlpha != blend.Equation)
        label += ',' + BlendWord(BlendEquationChoices, blend.EquationAlpha);
    return label;
}

// A parameter that --vary runs over: a part of the view that an option gives, read by that option's
// reader, or for a range set by its setter. Each part that it sets, it sets alone: the others keep
// what the options gave (the other two of --values, the alpha factors of --blend-alpha, the alpha's
// equation of --equation EQ,EQ_ALPHA). Where the option gives nothing but the varied part, it would
// be silently overruled, and CheckTogether refuses it beside the --vary.
struct VariedParameter
{
    const char* Name;    // NAME in --vary NAME=...
    const char* Option;  // the option that gives the part
    bool Overrules;      // whether the option gives nothing but the part
    // A list of words, split at the separator: the table that holds its words (empty: the reader says
    // what is wrong with one), and the reader.
    std::span<const TChoice> Choices = {};
    QChar Separator = ',';
    ViewReader Read = nullptr;
    // A range FROM:TO:STEP: its numbers read as the option reads them, and each state's number set.
    std::optional<std::int64_t> (*Number)(const QString&) = nullptr;
    void (*Set)(TSnapshotView& view, std::int64_t number) = nullptr;
    // What a sheet writes about a state.
    QString (*Label)(const TSnapshotView& state) = nullptr;
};

// In the order that the error for an unknown NAME lists them. The blend set-up's parts are labelled
// with their words as the options give them.
const VariedParameter VariedParameters[] = {
    {.Name = "angle", .Option = "--angle", .Overrules = true, .Number = Angle, .Set = SetAngle,
     .Label = [](const TSnapshotView& state) {
         // The angle as drawn: the float the program turns the scene by.
         return Translated("Snapshot", "Winkel %1\xC2\xB0").arg(static_cast<qlonglong>(state.Angle));
     }},
    {.Name = "value1", .Option = "--values", .Overrules = false, .Number = Value, .Set = SetValue<&TSnapshotView::Value1>,
     .Label = [](const TSnapshotView& state) { return ValueLabel(state, 1, state.Value1); }},
    {.Name = "value2", .Option = "--values", .Overrules = false, .Number = Value, .Set = SetValue<&TSnapshotView::Value2>,
     .Label = [](const TSnapshotView& state) { return ValueLabel(state, 2, state.Value2); }},
    {.Name = "value3", .Option = "--values", .Overrules = false, .Number = Value, .Set = SetValue<&TSnapshotView::Value3>,
     .Label = [](const TSnapshotView& state) { return ValueLabel(state, 3, state.Value3); }},
    {.Name = "example", .Option = "--example", .Overrules = true, .Choices = ExampleChoices, .Read = ReadExample,
     .Label = [](const TSnapshotView& state) { return LabelOf(ExampleChoices, state.Example); }},
    {.Name = "motion", .Option = "--motion", .Overrules = true, .Choices = MotionChoices, .Read = ReadMotion,
     .Label = [](const TSnapshotView& state) { return LabelOf(MotionChoices, state.Motion); }},
    {.Name = "projection", .Option = "--projection", .Overrules = true, .Choices = ProjectionChoices, .Read = ReadProjection,
     .Label = [](const TSnapshotView& state) { return LabelOf(ProjectionChoices, state.Projection); }},
    {.Name = "view", .Option = "--view", .Overrules = true, .Choices = ViewChoices, .Read = ReadView,
     .Label = [](const TSnapshotView& state) { return LabelOf(ViewChoices, state.View); }},
    {.Name = "blend", .Option = "--blend", .Overrules = true, .Separator = ';', .Read = ReadBlend,
     .Label = [](const TSnapshotView& state) {
         return QStringLiteral("blend %1,%2")
             .arg(BlendWord(BlendFactorChoices, state.Blend.Colour.Source),
                  BlendWord(BlendFactorChoices, state.Blend.Colour.Destination));
     }},
    // --equation EQ,EQ_ALPHA also gives the alpha's equation, which the run keeps.
    {.Name = "equation", .Option = "--equation", .Overrules = true, .Choices = BlendEquationChoices, .Read = ReadEquation,
     .Label = [](const TSnapshotView& state) { return EquationLabel(state.Blend); }},
    {.Name = "premultiplied", .Option = "--premultiplied", .Overrules = true, .Choices = SwitchChoices,
     .Read = ReadPremultiplied,
     .Label = [](const TSnapshotView& state) {
         return QStringLiteral("premultiplied %1").arg(BlendWord(SwitchChoices, state.Blend.Premultiplied ? 1 : 0));
     }},
    {.Name = "depth-write", .Option = "--depth-write", .Overrules = true, .Choices = DepthWriteChoices, .Read = ReadDepthWrite,
     .Label = [](const TSnapshotView& state) {
         return LabelOf(DepthWriteChoices, BlendWord(DepthWriteChoices, state.Blend.DepthWrite ? 1 : 0));
     }},
    {.Name = "order", .Option = "--order", .Overrules = true, .Choices = OrderChoices, .Read = ReadOrder,
     .Label = [](const TSnapshotView& state) { return LabelOf(OrderChoices, BlendWord(OrderChoices, state.Blend.Sorted ? 1 : 0)); }},
    {.Name = "oit", .Option = "--oit", .Overrules = true, .Read = ReadOit,
     .Label = [](const TSnapshotView& state) { return QStringLiteral("oit %1").arg(state.OitWord); }},
    {.Name = "srgb", .Option = "--srgb", .Overrules = true, .Choices = SwitchChoices, .Read = ReadSrgb,
     .Label = [](const TSnapshotView& state) { return QStringLiteral("srgb %1").arg(BlendWord(SwitchChoices, state.Blend.Srgb ? 1 : 0)); }},
};

// Returns null for "step" too, since its states come from the frame and not from a value to set.
// Code that handles variations must therefore look for "step" before it uses the result.
const VariedParameter* FindVaried(const QString& name)
{
    const auto found = std::find_if(std::begin(VariedParameters), std::end(VariedParameters),
                                    [&name](const VariedParameter& known) { return name == known.Name; });
    return found == std::end(VariedParameters) ? nullptr : found;
}

QString ReadVariation(const QString& value, TSnapshotOptions& options)
{
    if (options.Run.Vary.size() == 2)
        return Said(QT_TRANSLATE_NOOP("Errors", "dreimal gegeben; h\u00f6chstens zwei Parameter laufen, nach rechts und nach unten"));
    if (value == QLatin1String("step")) {
        TVariation steps;
        steps.Name = value;
        options.Run.Vary.push_back(steps);
        return {};
    }
    const qsizetype equals = value.indexOf('=');
    const QString name = value.left(std::max<qsizetype>(equals, 0));
    const VariedParameter* parameter = FindVaried(name);
    if (equals < 0 || parameter == nullptr) {
        QStringList names;
        for (const VariedParameter& known : VariedParameters)
            names << known.Name;
        return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist weder step noch NAME=VON:BIS:SCHRITT oder NAME=A,B,... mit NAME aus %2"))
            .arg(value, names.join(QStringLiteral(", ")));
    }
    TVariation variation;
    variation.Name = name;
    const QString values = value.mid(equals + 1);
    if (parameter->Number == nullptr) {
        variation.Words = values.split(parameter->Separator);
        for (const QString& word : variation.Words) {
            if (parameter->Choices.empty()) {
                TSnapshotView scratch;
                if (const QString problem = parameter->Read(word, scratch); !problem.isEmpty())
                    return QStringLiteral("%1: %2").arg(name, problem);
            } else if (ChoiceByWord(parameter->Choices, word) == nullptr) {
                return Said(QT_TRANSLATE_NOOP("Errors", "%1: unbekannter Wert \"%2\" (%3)"))
                    .arg(name, word, JoinedWords(parameter->Choices));
            }
        }
        if (variation.Words.size() > MaximumStates)
            return Said(QT_TRANSLATE_NOOP("Errors", "%1 Zust\u00e4nde; h\u00f6chstens %2")).arg(variation.Words.size()).arg(MaximumStates);
    } else {
        const QStringList parts = values.split(':');
        std::optional<std::int64_t> numbers[3];
        if (parts.size() == 3)
            for (int part = 0; part < 3; ++part)
                numbers[part] = parameter->Number(parts.at(part));
        if (parts.size() != 3 || !numbers[0] || !numbers[1] || !numbers[2])
            return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist nicht %2=VON:BIS:SCHRITT mit Zahlen, die --%3 nimmt"))
                .arg(value, name, QString::fromLatin1(parameter->Option + 2));
        variation.From = *numbers[0];
        variation.To = *numbers[1];
        variation.Step = *numbers[2];
        if (variation.Step == 0)
            return Said(QT_TRANSLATE_NOOP("Errors", "%1: der Schritt darf nicht 0 sein")).arg(value);
        if (variation.To != variation.From && (variation.To > variation.From) != (variation.Step > 0))
            return Said(QT_TRANSLATE_NOOP("Errors", "%1: der Schritt f\u00fchrt von %2 weg")).arg(value).arg(variation.To);
        // Both ends are at most 1e10 in magnitude, so neither the span nor the count overflows.
        const std::int64_t count = (variation.To - variation.From) / variation.Step + 1;
        if (count > MaximumStates)
            return Said(QT_TRANSLATE_NOOP("Errors", "%1 ergibt %2 Zust\u00e4nde; h\u00f6chstens %3")).arg(value).arg(count).arg(MaximumStates);
        if (name == QLatin1String("angle")) {
            // The program turns the scene by a float angle, whole only up to 2^24 degrees.
            for (std::int64_t k = 1; k < count; ++k) {
                const float before = static_cast<float>(variation.From + (k - 1) * variation.Step);
                const float now = static_cast<float>(variation.From + k * variation.Step);
                if (before == now)
                    return Said(QT_TRANSLATE_NOOP("Errors", "%1: %2 und %3 w\u00fcrden beide bei %4 Grad gezeichnet (der Winkel ist ein float)"))
                        .arg(value)
                        .arg(variation.From + (k - 1) * variation.Step)
                        .arg(variation.From + k * variation.Step)
                        .arg(static_cast<qlonglong>(now));
            }
        }
    }
    options.Run.Vary.push_back(variation);
    return {};
}

// How many states Varied would make, without making them. For "step" it is the most that a frame
// may have, not the real number.
int VariationCount(const TVariation& vary)
{
    if (vary.Name == QLatin1String("step"))
        return MaximumSteps;
    // Looked at before the division, because a list of words sets none of From, To and Step.
    if (!vary.Words.isEmpty())
        return static_cast<int>(vary.Words.size());
    // Works in both directions, as the span and the step have the same sign: 10:0:-5 gives -10 /
    // -5 + 1 = 3. ReadVariation has limited the count, so it fits an int.
    return static_cast<int>((vary.To - vary.From) / vary.Step + 1);
}

// The states of one variation applied to a view, each with its label.
std::vector<TSnapshotState> Varied(const TSnapshotView& view, const TVariation& vary)
{
    const VariedParameter* parameter = FindVaried(vary.Name);
    std::vector<TSnapshotState> states;
    const auto add = [&](const TSnapshotView& state) { states.push_back({state, parameter->Label(state), {}, {}}); };
    if (!vary.Words.isEmpty()) {
        // Each word was checked when --vary was read.
        for (const QString& word : vary.Words) {
            TSnapshotView state = view;
            parameter->Read(word, state);
            add(state);
        }
    } else {
        for (std::int64_t number = vary.From; vary.Step > 0 ? number <= vary.To : number >= vary.To;
             number += vary.Step) {
            TSnapshotView state = view;
            parameter->Set(state, number);
            add(state);
        }
    }
    return states;
}

// The runs an option serves: those that write pictures, the one that prints a pixel's history, and
// the one that writes a lesson; a view's options serve the first two.
enum TRuns : unsigned {
    // One bit for each kind of run, so that a row of OptionRows can name several. AnyRun is 3 and
    // leaves the lesson out; EveryRun is 7. The parse tells an option that belongs to lessons
    // alone by its having no bit in common with AnyRun.
    PictureRuns = 1,
    HistoryRun = 2,
    LessonRun = 4,
    AnyRun = PictureRuns | HistoryRun,
    EveryRun = AnyRun | LessonRun
};

// The parts of the usage text, in order, and the line that heads each, in German.
enum class TSection { View, Blend, States, History, Steps, Lesson, General };
struct SectionRow
{
    // The key that an option row's Section is compared with. A section's options appear under its
    // row, in the order of OptionRows.
    TSection Section;
    const char* Heading;  // translated in the context "Usage"; null for none
};
const SectionRow Sections[] = {
    {TSection::View, nullptr},
    {TSection::Blend, QT_TRANSLATE_NOOP("Usage", "Die Mischung der gemischten Schritte, Vorgabe wie in den Beispielen:")},
    {TSection::States, QT_TRANSLATE_NOOP("Usage", "Mehrere Zust\u00e4nde, ein Parameter l\u00e4uft, die \u00fcbrigen Optionen bleiben (h\u00f6chstens 360):")},
    {TSection::History, QT_TRANSLATE_NOOP("Usage", "Ein Bild, auch ein Blatt, hat h\u00f6chstens 8192x8192 Pixel (67,1 Millionen).\n"
                                                   "Die Geschichte eines Pixels statt eines Bildes:")},
    {TSection::Steps, QT_TRANSLATE_NOOP("Usage", "Die Schritte des Bildes statt eines Bildes:")},
    {TSection::Lesson, QT_TRANSLATE_NOOP("Usage", "Eine Lektion f\u00fcr die Klasse, mit --lang, --size, --scale und --seed:")},
    {TSection::General, nullptr},
};

// Every option: its name; the form of its value in the usage (translated where it is German; the
// words of its choices where it has some; empty for a flag); its help (German, translated in the
// context "Usage", continued after a line break); where the usage lists it; which runs allow it; and
// how the value is read into the options, returning an empty string or what is wrong with it. A
// row without a reader is a further form of the option above, for the usage only.
struct OptionRow
{
    const char* Name;
    // Null and empty mean different things: null takes the form from Choices and still needs a
    // value, while an empty text makes the option a flag. TakesValue decides by this whether the
    // next argument is used up.
    const char* Value;
    std::span<const TChoice> Choices;
    // Null keeps a row out of the usage while the option still works, as for -h.
    const char* Help;
    TSection Section;
    // Tested after all arguments have been read, because the option that settles the kind of run
    // may come last.
    unsigned Runs;
    // Judges the one value. What depends on another option waits for CheckTogether or for the end
    // of the parse, since the options come in any order.
    QString (*Read)(const QString& value, TSnapshotOptions& options);
};

constexpr std::span<const TChoice> NoChoices;

// An option that gives a part of the view, read as --vary reads it.
template <ViewReader Read>
QString IntoView(const QString& value, TSnapshotOptions& options)
{
    return Read(value, options.View);
}
// A flag that switches a part of the view on, as --vary NAME=on does.
template <ViewReader Read>
QString SwitchOn(const QString&, TSnapshotOptions& options)
{
    return Read(BlendWord(SwitchChoices, 1), options.View);
}

const OptionRow OptionRows[] = {
    {"--example", nullptr, ExampleChoices, QT_TRANSLATE_NOOP("Usage", "Vorgabe none"), TSection::View, AnyRun,
     IntoView<ReadExample>},
    {"--values", "V1,V2,V3", NoChoices, QT_TRANSLATE_NOOP("Usage", "drei 32-Bit-Ganzzahlen  Vorgabe 0,0,0"), TSection::View,
     AnyRun, IntoView<ReadValues>},
    {"--motion", nullptr, MotionChoices, QT_TRANSLATE_NOOP("Usage", "die Drehachse  Vorgabe none"), TSection::View, AnyRun,
     IntoView<ReadMotion>},
    {"--angle", QT_TRANSLATE_NOOP("Usage", "GRAD"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "ein ganzzahliger Winkel, nur mit --motion  Vorgabe 0"), TSection::View, AnyRun,
     IntoView<ReadAngle>},
    {"--projection", nullptr, ProjectionChoices, QT_TRANSLATE_NOOP("Usage", "Vorgabe perspective"), TSection::View, AnyRun,
     IntoView<ReadProjection>},
    {"--view", nullptr, ViewChoices, QT_TRANSLATE_NOOP("Usage", "Vorgabe front"), TSection::View, AnyRun,
     IntoView<ReadView>},
    {"--axes", "", NoChoices, QT_TRANSLATE_NOOP("Usage", "die Koordinatenachsen zeichnen  Vorgabe aus"), TSection::View, AnyRun,
     [](const QString&, TSnapshotOptions& options) {
         options.View.Axes = true;
         return QString();
     }},
    {"--no-text", "", NoChoices, QT_TRANSLATE_NOOP("Usage", "ohne Titel und Beschriftung"), TSection::View, AnyRun,
     [](const QString&, TSnapshotOptions& options) {
         options.View.Text = false;
         return QString();
     }},
    {"--size", QT_TRANSLATE_NOOP("Usage", "BxH"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Client-Fl\u00e4che in Pixeln  Vorgabe 800x600"), TSection::View, EveryRun,
     [](const QString& value, TSnapshotOptions& options) {
         const QStringList sides = value.split('x');
         const auto width = sides.size() == 2 ? ParseSpinText(sides.at(0)) : std::nullopt;
         const auto height = sides.size() == 2 ? ParseSpinText(sides.at(1)) : std::nullopt;
         if (!width || !height || *width < 1 || *height < 1 || *width > MaximumSide || *height > MaximumSide)
             return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist nicht BxH mit Seiten von 1 bis %2")).arg(value).arg(MaximumSide);
         options.View.Size = {*width, *height};
         return QString();
     }},
    {"--scale", "F", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "Ger\u00e4tepixel je Pixel, von 0,5 bis 4: Text und Linien wachsen\n"
                                "mit dem Bild, wie auf einem skalierten Bildschirm  Vorgabe 1"),
     TSection::View, EveryRun,
     [](const QString& value, TSnapshotOptions& options) {
         const double scale = ReadDecimal(value).value_or(0.0);
         if (!(scale >= MinimumScale && scale <= MaximumScale))
             return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist keine Zahl von %2 bis %3")).arg(value, LocaleOf(errorLanguage).toString(MinimumScale), LocaleOf(errorLanguage).toString(MaximumScale));
         options.View.Scale = scale;
         return QString();
     }},
    {"--magnify", "F", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "vergr\u00f6\u00dfert die K\u00f6rper um F (1 bis 3, etwa 1,5), wie die\n"
                                "Taste + im Fenster: die Projektion um den Ursprung verengt; Titel und\n"
                                "Beschriftung bleiben  Vorgabe 1"),
     TSection::View, AnyRun,
     [](const QString& value, TSnapshotOptions& options) {
         const double magnify = ReadDecimal(value).value_or(0.0);
         if (!(magnify >= MinimumMagnification && magnify <= MaximumMagnification))
             return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist keine Zahl von %2 bis %3"))
                 .arg(value, LocaleOf(errorLanguage).toString(MinimumMagnification), LocaleOf(errorLanguage).toString(MaximumMagnification));
         options.View.Magnify = magnify;
         return QString();
     }},
    {"--crop", "auto", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "das Bild auf das Gezeichnete zuschneiden, plus 16 Pixel mal die\n"
                                "Skalierung; bei mehreren Zust\u00e4nden auf das, was irgendeiner zeichnet"),
     TSection::View, PictureRuns,
     [](const QString& value, TSnapshotOptions& options) {
         options.Run.Crop = value == QLatin1String("auto");
         return options.Run.Crop ? QString() : Said(QT_TRANSLATE_NOOP("Errors", "unbekannter Wert \"%1\" (auto)")).arg(value);
     }},

    {"--blend", QT_TRANSLATE_NOOP("Usage", "QUELLE,ZIEL"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Faktoren der Farbe  Vorgabe src-alpha,one-minus-src-alpha"), TSection::Blend, AnyRun,
     IntoView<ReadBlend>},
    {"--blend-alpha", QT_TRANSLATE_NOOP("Usage", "QUELLE,ZIEL"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Faktoren des Alphas  Vorgabe die der Farbe"), TSection::Blend, AnyRun,
     [](const QString& value, TSnapshotOptions& options) {
         TBlendFactors factors;
         const QString problem = ReadFactorPair(value, factors);
         options.View.Blend.Alpha = factors;
         return problem;
     }},
    {"--equation", QT_TRANSLATE_NOOP("Usage", "GLEICHUNG[,ALPHA]"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Gleichung der Farbe und des Alphas  Vorgabe add"), TSection::Blend, AnyRun,
     IntoView<ReadEquation>},
    {"--blend-color", "R,G,B,A", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die konstante Farbe, Zahlen von 0 bis 1  Vorgabe 0,0,0,0"), TSection::Blend, AnyRun,
     [](const QString& value, TSnapshotOptions& options) {
         const QStringList parts = value.split(',');
         std::array<float, 4> colour{};
         bool good = parts.size() == 4;
         for (int part = 0; good && part < 4; ++part) {
             const auto number = ReadDecimal(parts.at(part));
             good = number && *number >= 0.0 && *number <= 1.0;
             colour[part] = static_cast<float>(number.value_or(0.0));
         }
         if (!good)
             return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist nicht R,G,B,A mit vier Zahlen von 0 bis 1")).arg(value);
         options.View.Blend.Constant = colour;
         return QString();
     }},
    {"--premultiplied", "", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Farben mit ihrem Alpha vormultipliert, gemischt mit one,\n"
                                "one-minus-src-alpha; daher nicht mit --blend"),
     TSection::Blend, AnyRun, SwitchOn<ReadPremultiplied>},
    {"--depth-write", nullptr, DepthWriteChoices,
     QT_TRANSLATE_NOOP("Usage", "ob transparente Schritte die Tiefe schreiben  Vorgabe on"), TSection::Blend, AnyRun,
     IntoView<ReadDepthWrite>},
    {"--order", nullptr, OrderChoices,
     QT_TRANSLATE_NOOP("Usage", "die transparenten Teile wie gezeichnet oder nach den opaken von\n"
                                "hinten nach vorn sortiert  Vorgabe drawn"),
     TSection::Blend, AnyRun, IntoView<ReadOrder>},
    {"--oit", QT_TRANSLATE_NOOP("Usage", "METHODE"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "wie die transparenten Schritte gezeichnet werden: drawn (Vorgabe),\n"
                                "sorted (wie --order sorted), peel:N (Tiefensch\u00e4len, N Durchg\u00e4nge),\n"
                                "dual-peel:N (2N Schichten in N Durchg\u00e4ngen), weighted[:7|:10]\n"
                                "(gewichtet, Gleichung 7 oder 10 des Artikels), lists[:N] (Listen je\n"
                                "Pixel, h\u00f6chstens N Fragmente, Vorgabe 16), exact (jedes Pixel nach\n"
                                "Tiefe sortiert gemischt); N von 1 bis 64"),
     TSection::Blend, AnyRun, IntoView<ReadOit>},
    {"--error-map", QT_TRANSLATE_NOOP("Usage", "DATEI"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "neben dem Bild die Abweichung von --oit exact als Farbskala mit\n"
                                "Legende, in 1/255 des gr\u00f6\u00dften Kanals"),
     TSection::Blend, PictureRuns,
     [](const QString& value, TSnapshotOptions& options) {
         options.Run.ErrorMap = value;
         return value.isEmpty() ? Said(QT_TRANSLATE_NOOP("Errors", "braucht einen Dateinamen")) : QString();
     }},
    {"--srgb", "", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Farben der Szene sind sRGB-Werte, wie gespeichert; gemischt\n"
                                "wird in linearem Licht"),
     TSection::Blend, AnyRun, SwitchOn<ReadSrgb>},

    {"--vary", QT_TRANSLATE_NOOP("Usage", "NAME=VON:BIS:SCHRITT"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "NAME angle, value1, value2 oder value3; von VON bis BIS"), TSection::States, PictureRuns,
     ReadVariation},
    {"--vary", "NAME=A,B,...", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "NAME example, motion, projection, view, equation, premultiplied,\n"
                                "depth-write, order, oit oder srgb"),
     TSection::States, PictureRuns, nullptr},
    {"--vary", QT_TRANSLATE_NOOP("Usage", "blend=Q,Z;Q,Z;..."), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "Faktorpaare wie bei --blend, durch ; getrennt"), TSection::States, PictureRuns, nullptr},
    {"--vary", "step", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "das Bild nach jedem seiner Zeichenschritte (jede W\u00fcrfelfl\u00e4che\n"
                                "ein Schritt), das letzte ist das ganze Bild"),
     TSection::States, PictureRuns, nullptr},
    {"--vary", QT_TRANSLATE_NOOP("Usage", "... zweimal"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "ein Raster: der erste Parameter l\u00e4uft nach rechts, der zweite\nnach unten"),
     TSection::States, PictureRuns, nullptr},
    {"--sheet", QT_TRANSLATE_NOOP("Usage", "SPALTEN"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Zust\u00e4nde als ein beschriftetes Blatt in AUSGABE; f\u00fcr ein\n"
                                "Raster 0 oder die Anzahl des ersten Parameters"),
     TSection::States, PictureRuns,
     [](const QString& value, TSnapshotOptions& options) {
         const auto columns = Count(value, 0, MaximumStates);
         if (!columns)
             return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist keine Spaltenzahl von 1 bis %2")).arg(value).arg(MaximumStates);
         options.Run.SheetColumns = *columns;
         return QString();
     }},
    {"--title", "TEXT", NoChoices, QT_TRANSLATE_NOOP("Usage", "eine \u00dcberschrift \u00fcber dem Blatt"), TSection::States,
     PictureRuns,
     [](const QString& value, TSnapshotOptions& options) {
         options.Run.SheetTitle = value;
         return value.trimmed().isEmpty() ? Said(QT_TRANSLATE_NOOP("Errors", "braucht einen Text")) : QString();
     }},
    {"--animate", QT_TRANSLATE_NOOP("Usage", "DATEI"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Zust\u00e4nde als endlose Animation: DATEI.webp verlustfreies WebP,\n"
                                "DATEI.gif GIF (genau bis 256 Farben je Bild, h\u00f6chstens 50 Bilder\n"
                                "je Sekunde), DATEI.mp4 H.264-Video (verlustbehaftet; nicht nach -\n"
                                "oder in eine Pipe)"),
     TSection::States, PictureRuns,
     [](const QString& value, TSnapshotOptions& options) {
         options.Run.AnimationFile = value;
         return value.isEmpty() ? Said(QT_TRANSLATE_NOOP("Errors", "braucht einen Dateinamen")) : QString();
     }},
    {"--fps", "N", NoChoices, QT_TRANSLATE_NOOP("Usage", "Bilder je Sekunde der Animation, 1 bis 100  Vorgabe 10"),
     TSection::States, PictureRuns,
     [](const QString& value, TSnapshotOptions& options) {
         const auto rate = Count(value, 1, 100);
         if (!rate)
             return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist keine Bildrate von 1 bis 100")).arg(value);
         options.Run.FramesPerSecond = *rate;
         return QString();
     }},
    {"--frames", QT_TRANSLATE_NOOP("Usage", "ORDNER"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Zust\u00e4nde als ORDNER/frame-0000.png, frame-0001.png, ..."), TSection::States,
     PictureRuns,
     [](const QString& value, TSnapshotOptions& options) {
         options.Run.FramesDirectory = value;
         return value.isEmpty() ? Said(QT_TRANSLATE_NOOP("Errors", "braucht einen Ordner")) : QString();
     }},

    {"--pixel", "X,Y", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "jedes Fragment, das den Bildpixel X,Y erreicht (von links oben; mit\n"
                                "--scale in Ger\u00e4tepixeln), der Reihe nach, mit Schritt, Farben, Tiefe,\n"
                                "Tiefentest und Mischungsrechnung, und das sortierte Ergebnis"),
     TSection::History, HistoryRun,
     [](const QString& value, TSnapshotOptions& options) {
         const QStringList parts = value.split(',');
         // A first limit of 8192 * 4 = 32768, the largest side times the largest scale. The real
         // picture may be smaller, and --size or --scale may follow, so CheckTogether compares the
         // pixel with the actual size.
         const auto x = parts.size() == 2 ? Count(parts.at(0), 0, MaximumSide * 4) : std::nullopt;
         const auto y = parts.size() == 2 ? Count(parts.at(1), 0, MaximumSide * 4) : std::nullopt;
         if (!x || !y)
             return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist nicht X,Y mit ganzen Zahlen ab 0")).arg(value);
         // Having a pixel at all is what turns the run into a history.
         options.Run.Pixel = QPoint(*x, *y);
         return QString();
     }},
    {"--json", "", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Geschichte als ein JSON-Objekt; mit --error-map die Zahlen der\n"
                                "Abweichung: method, largest, mean, share_over_2, depth_complexity"),
     TSection::History, HistoryRun,
     [](const QString&, TSnapshotOptions& options) {
         options.Run.Json = true;
         return QString();
     }},

    {"--steps", QT_TRANSLATE_NOOP("Usage", "DATEI.json"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Schritte des Bildes als ein JSON-Objekt, genug, um es nachzuzeichnen:\n"
                                "je Schritt GL-Zustand, Matrizen, Geometrie mit Normalen und Farben,\n"
                                "Text mit Rasterposition; dazu Licht, Mischung und die Schriftzeichen"),
     TSection::Steps, PictureRuns,
     [](const QString& value, TSnapshotOptions& options) {
         options.Run.StepsFile = value;
         return value.isEmpty() ? Said(QT_TRANSLATE_NOOP("Errors", "braucht einen Dateinamen")) : QString();
     }},

    {"--lesson", QT_TRANSLATE_NOOP("Usage", "ORDNER"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "eine Lektion in ORDNER/index.html, offline in jedem Browser: die vier\n"
                                "Beispiele mit Bild, Schritten, Animation und Werten, die Geschichte\n"
                                "jedes Pixels und Aufgaben; ORDNER ist neu oder leer"),
     TSection::Lesson, LessonRun,
     [](const QString& value, TSnapshotOptions& options) {
         options.Run.LessonDirectory = value;
         return value.isEmpty() ? Said(QT_TRANSLATE_NOOP("Errors", "braucht einen Ordner")) : QString();
     }},
    {"--scorm", QT_TRANSLATE_NOOP("Usage", "DATEI.zip"), NoChoices,
     QT_TRANSLATE_NOOP("Usage", "dieselbe Lektion als SCORM-1.2-Paket f\u00fcr eine Lernplattform"), TSection::Lesson,
     LessonRun,
     [](const QString& value, TSnapshotOptions& options) {
         options.Run.ScormFile = value;
         if (value.isEmpty())
             return Said(QT_TRANSLATE_NOOP("Errors", "braucht einen Dateinamen"));
         return QFileInfo(value).suffix().toLower() == QLatin1String("zip") ? QString()
                                                                             : Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist keine .zip-Datei")).arg(value);
     }},
    {"--seed", "N", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "w\u00e4hlt die Pixel der Aufgaben; derselbe gibt dieselben  Vorgabe 1"),
     TSection::Lesson, LessonRun,
     [](const QString& value, TSnapshotOptions& options) {
         const auto seed = WholeNumber(value);
         if (!seed || *seed < 0 || *seed > std::numeric_limits<std::uint32_t>::max())
             return Said(QT_TRANSLATE_NOOP("Errors", "\"%1\" ist keine ganze Zahl von 0 bis 4294967295")).arg(value);
         options.Run.Seed = static_cast<std::uint32_t>(*seed);
         return QString();
     }},

    {"--lang", "de|en", NoChoices,
     QT_TRANSLATE_NOOP("Usage", "die Sprache der Szene, der Beschriftung und dieses Textes  Vorgabe de"),
     TSection::General, EveryRun,
     [](const QString& value, TSnapshotOptions& options) {
         const auto language = LanguageByWord(value);
         if (!language)
             return Said(QT_TRANSLATE_NOOP("Errors", "unbekannter Wert \"%1\" (%2)")).arg(value, LanguageWords());
         // The parse copies this into errorLanguage as soon as the reader returns, so errors in
         // later arguments come in the new language.
         options.Run.Language = *language;
         return QString();
     }},
    {"--help", "", NoChoices, QT_TRANSLATE_NOOP("Usage", "dieser Text, auch -h"), TSection::General, EveryRun,
     [](const QString&, TSnapshotOptions& options) {
         // Reading goes on after this: a mistake in a later argument is still reported instead of
         // the help.
         options.Run.Help = true;
         return QString();
     }},
    {"-h", "", NoChoices, nullptr, TSection::General, EveryRun,
     [](const QString&, TSnapshotOptions& options) {
         // A row of its own, so -h and --help count as two options and may stand together without
         // being called a repetition.
         options.Run.Help = true;
         return QString();
     }},
    {"--version", "", NoChoices, QT_TRANSLATE_NOOP("Usage", "die Version"), TSection::General, EveryRun,
     [](const QString&, TSnapshotOptions& options) {
         options.Run.Version = true;
         return QString();
     }},
};

// A flag has an empty value form; a choice has its choices' words as its form.
bool TakesValue(const OptionRow& row)
{
    // Null is tested first, since the second test reads the first character. Null means a choice,
    // and that needs a value.
    return row.Value == nullptr || *row.Value != '\0';
}

// The row that reads an option, or null.
const OptionRow* FindOption(const QString& name)
{
    // Skips the rows that merely describe further forms of --vary, so that a caller can use the
    // reader of what it gets. The name is compared whole, without abbreviations.
    for (const OptionRow& row : OptionRows)
        if (row.Read != nullptr && name == QLatin1String(row.Name))
            return &row;
    return nullptr;
}

// The options that a run of that kind refuses, by name, each once.
QStringList RefusedIn(unsigned run)
{
    // Taken from the table, so that an error naming the refused options stays right when an option
    // is added or its runs change.
    QStringList names;
    for (const OptionRow& row : OptionRows)
        if (row.Read != nullptr && (row.Runs & run) == 0 && !names.contains(QLatin1String(row.Name)))
            names << QString::fromLatin1(row.Name);
    return names;
}

// The options that a run of that kind takes, by name, each once.
QStringList AllowedIn(unsigned run)
{
    QStringList names;
    for (const OptionRow& row : OptionRows)
        if (row.Read != nullptr && (row.Runs & run) != 0 && !names.contains(QLatin1String(row.Name)))
            names << QString::fromLatin1(row.Name);
    return names;
}


// The extensions the tool writes, case aside.
struct StillFormatRow
{
    // In small letters and without the dot, as ExtensionOf returns it; a row written otherwise
    // would not be found.
    const char* Extension;
    TStillFormat Format;
};
constexpr StillFormatRow StillFormats[] = {
    {"png", TStillFormat::Png}, {"jpg", TStillFormat::Jpeg}, {"jpeg", TStillFormat::Jpeg}, {"webp", TStillFormat::WebP}};

struct AnimationFormatRow
{
    const char* Extension;
    TAnimationFormat Format;
};
// "webp" stands in both tables. Which one is asked depends on the option: a file after --animate
// is looked up here, the plain output in StillFormats.
constexpr AnimationFormatRow AnimationFormats[] = {
    {"webp", TAnimationFormat::WebP}, {"gif", TAnimationFormat::Gif}, {"mp4", TAnimationFormat::Mp4}};

// Whether a path names standard output or an existing pipe or socket, which cannot seek.
bool IsStream(const QString& path)
{
    if (path == QLatin1String("-"))
        return true;
    struct stat existing {};
    // A path that does not exist yet makes stat fail and is no stream: a regular file will be made
    // there. stat follows links, so a link to a pipe counts as the pipe.
    return ::stat(QFile::encodeName(path).constData(), &existing) == 0 &&
           (S_ISFIFO(existing.st_mode) || S_ISSOCK(existing.st_mode));
}

// Just the last extension, in small letters: "bild.v2.PNG" gives "png". Standard output and a name
// without a dot both give an empty text, for which each format lookup has its default.
QString ExtensionOf(const QString& path)
{
    return path == QLatin1String("-") ? QString() : QFileInfo(path).suffix().toLower();
}

// What is wrong with the size of the picture that size and scale give, if anything.
QString PictureSizeProblem(const TSnapshotOptions& options)
{
    // Tests the sides in device pixels, after scaling and rounding. It needs both --size and
    // --scale and so cannot be done in either's reader.
    const QSize pixels = options.View.PixelSize();
    if (pixels.width() < 1 || pixels.height() < 1 || pixels.width() > MaximumSide || pixels.height() > MaximumSide)
        return Said(QT_TRANSLATE_NOOP("Errors", "--size und --scale: das Bild h\u00e4tte %1x%2 Pixel; jede Seite muss von 1 bis %3 reichen"))
            .arg(pixels.width())
            .arg(pixels.height())
            .arg(MaximumSide);
    return {};
}

// The methods that draw in passes of their own blend as the examples do, src-alpha,
// one-minus-src-alpha with add, as stored; and the steps of a frame are those it draws as drawn.
QString OitProblem(const TSnapshotOptions& options)
{
    for (const TSnapshotState& state : SnapshotStates(options)) {
        const TBlendSetup& blend = state.View.Blend;
        if (blend.Oit.Method == TOitMethod::Drawn)
            continue;
        if (VariesSteps(options.Run))
            return Said(QT_TRANSLATE_NOOP("Errors", "--vary step zeigt die Schritte, wie gezeichnet; nicht mit --oit %1")).arg(state.View.OitWord);
        if (blend.Oit.InPasses() && !BlendsAsTheExamples(blend))
            return Said(QT_TRANSLATE_NOOP("Errors", "--oit %1 mischt wie die Beispiele (src-alpha, one-minus-src-alpha, add, wie gespeichert); ohne --blend, --equation, --premultiplied und --srgb"))
                .arg(state.View.OitWord);
    }
    return {};
}

// ---------------------------------------------------------------------------------------------------
// Every rule for options given together, in the order that decides which one a command line that
// breaks several is refused by. The rules for how often an option may be given sit in the reading:
// each option once (ParseSnapshotArguments), --vary at most twice (ReadVariation).
QString CheckTogether(const TSnapshotOptions& options, const QStringList& given)
{
    // What the run's kind refuses: the picture options in a history, and the history's in a picture;
    // a lesson chooses its own views.
    const bool lesson = !options.Run.LessonDirectory.isEmpty() || !options.Run.ScormFile.isEmpty();
    const unsigned run = lesson ? LessonRun : options.Run.Pixel ? HistoryRun : PictureRuns;
    for (const QString& name : given) {
        if ((FindOption(name)->Runs & run) != 0)
            continue;
        // Beside an error map, --json prints its figures.
        if (name == QLatin1String("--json") && run == PictureRuns && !options.Run.ErrorMap.isEmpty())
            continue;
        if (run == LessonRun)
            return Said(QT_TRANSLATE_NOOP("Errors", "%1: eine Lektion w\u00e4hlt ihre Ansichten selbst; sie nimmt nur %2"))
                .arg(name, AllowedIn(LessonRun).join(QStringLiteral(", ")));
        if ((FindOption(name)->Runs & AnyRun) == 0)
            return Said(QT_TRANSLATE_NOOP("Errors", "%1: nur mit --lesson ORDNER oder --scorm DATEI.zip")).arg(name);
        if (run == HistoryRun)
            return Said(QT_TRANSLATE_NOOP("Errors", "--pixel gibt die Geschichte des Pixels aus und schreibt kein Bild; AUSGABE, %1 weglassen"))
                .arg(RefusedIn(HistoryRun).join(QStringLiteral(", ")));
        return Said(QT_TRANSLATE_NOOP("Errors", "%1: nur mit --pixel X,Y, das die Geschichte eines Pixels ausgibt")).arg(name);
    }

    // Options that would change nothing or be lost.
    if (given.contains(QStringLiteral("--angle")) && options.View.Motion == QLatin1String("none"))
        return Said(QT_TRANSLATE_NOOP("Errors", "--angle: mit --motion none wird die Szene nicht gedreht; --motion angeben"));
    const auto varies = [&options](const char* name) {
        return std::any_of(options.Run.Vary.begin(), options.Run.Vary.end(),
                           [name](const TVariation& vary) { return vary.Name == QLatin1String(name); });
    };
    for (const VariedParameter& parameter : VariedParameters) {
        const bool equation = parameter.Option == QLatin1String("--equation");
        const bool keepsAPart = equation && options.View.EquationAlphaGiven;
        if (parameter.Overrules && varies(parameter.Name) && given.contains(QLatin1String(parameter.Option)) && !keepsAPart)
            return Said(QT_TRANSLATE_NOOP("Errors", "--vary %1 setzt, was %2 gibt, und das ginge verloren; nur eines davon angeben%3"))
                .arg(QLatin1String(parameter.Name), QLatin1String(parameter.Option),
                     equation ? Said(QT_TRANSLATE_NOOP("Errors", ", oder die eigene des Alphas als --equation GLEICHUNG,ALPHA"))
                              : QString());
    }
    // Premultiplied colours come with their own colour factors.
    if ((given.contains(QStringLiteral("--premultiplied")) || varies("premultiplied")) &&
        (given.contains(QStringLiteral("--blend")) || varies("blend")))
        return Said(QT_TRANSLATE_NOOP("Errors", "--premultiplied setzt die Faktoren der Farbe auf one,one-minus-src-alpha; --blend weglassen"));
    // --oit sorted is --order sorted by another name: the two together would say the order twice.
    if ((given.contains(QStringLiteral("--oit")) || varies("oit")) && (given.contains(QStringLiteral("--order")) || varies("order")))
        return Said(QT_TRANSLATE_NOOP("Errors", "--order und --oit: nur eines angeben; --oit sorted ist --order sorted"));
    if (given.contains(QStringLiteral("--fps")) && options.Run.AnimationFile.isEmpty())
        return Said(QT_TRANSLATE_NOOP("Errors", "--fps: eine Bildrate geh\u00f6rt zu einer Animation; --animate DATEI angeben"));

    // A lesson, or where the pictures go and in what form.
    if (lesson) {
        if (!options.Run.LessonDirectory.isEmpty() && !options.Run.ScormFile.isEmpty())
            return Said(QT_TRANSLATE_NOOP("Errors", "--lesson und --scorm: nur eines angeben; jedes schreibt die ganze Lektion"));
        if (!options.Run.Output.isEmpty())
            return Said(QT_TRANSLATE_NOOP("Errors", "%1: eine Lektion schreibt kein eigenes Bild; weglassen")).arg(options.Run.Output);
        return PictureSizeProblem(options);
    }
    const int destinations = (options.Run.Output.isEmpty() ? 0 : 1) + (options.Run.AnimationFile.isEmpty() ? 0 : 1) +
                             (options.Run.FramesDirectory.isEmpty() ? 0 : 1);
    if (!options.Run.StepsFile.isEmpty()) {
        // The list of one frame, written instead of its picture.
        if (destinations > 0 || !options.Run.Vary.empty() || options.Run.SheetColumns || !options.Run.SheetTitle.isEmpty() ||
            options.Run.Crop || !options.Run.ErrorMap.isEmpty())
            return Said(QT_TRANSLATE_NOOP("Errors", "--steps schreibt die Schritte eines einzelnen Bildes statt des Bildes; ohne AUSGABE, --animate, --frames, --vary, --sheet, --title, --crop und --error-map"));
        if (const QString problem = PictureSizeProblem(options); !problem.isEmpty())
            return problem;
        return OitProblem(options);
    }
    if (options.Run.Pixel) {
        if (destinations > 0)
            return Said(QT_TRANSLATE_NOOP("Errors", "--pixel gibt die Geschichte des Pixels aus und schreibt kein Bild; AUSGABE, %1 weglassen"))
                .arg(RefusedIn(HistoryRun).join(QStringLiteral(", ")));
        const QSize pixels = options.View.PixelSize();
        if (options.Run.Pixel->x() >= pixels.width() || options.Run.Pixel->y() >= pixels.height())
            return Said(QT_TRANSLATE_NOOP("Errors", "--pixel %1,%2 liegt au\u00dferhalb des Bildes von %3x%4 Pixeln"))
                .arg(options.Run.Pixel->x())
                .arg(options.Run.Pixel->y())
                .arg(pixels.width())
                .arg(pixels.height());
    } else if (destinations == 0) {
        return Said(QT_TRANSLATE_NOOP("Errors", "keine Ausgabe angegeben (AUSGABE.png, --animate DATEI, --frames ORDNER oder --pixel X,Y)"));
    }
    if (!options.Run.ErrorMap.isEmpty()) {
        if (!options.Run.Vary.empty() || options.Run.Output.isEmpty())
            return Said(QT_TRANSLATE_NOOP("Errors", "--error-map steht neben einem einzelnen Bild: AUSGABE.png angeben, ohne --vary"));
        if (!StillFormatOf(options.Run.ErrorMap) || options.Run.ErrorMap == QLatin1String("-"))
            return Said(QT_TRANSLATE_NOOP("Errors", "--error-map %1: die Karte ist eine Datei .png, .jpg, .jpeg oder .webp")).arg(options.Run.ErrorMap);
    }
    if (destinations > 1)
        return Said(QT_TRANSLATE_NOOP("Errors", "mehr als eine Ausgabe: nur eines von AUSGABE.png, --animate DATEI und --frames ORDNER angeben"));
    const bool varied = !options.Run.Vary.empty();
    const bool sheet = options.Run.SheetColumns.has_value();
    if (varied && !sheet && !options.Run.Output.isEmpty())
        return Said(QT_TRANSLATE_NOOP("Errors", "--vary: die Zust\u00e4nde brauchen --sheet SPALTEN, --animate DATEI oder --frames ORDNER"));
    if (sheet && options.Run.Output.isEmpty())
        return Said(QT_TRANSLATE_NOOP("Errors", "--sheet: das Blatt geht nach AUSGABE.png, nicht nach --animate oder --frames"));
    if (!options.Run.Output.isEmpty() && !StillFormatOf(options.Run.Output))
        return Said(QT_TRANSLATE_NOOP("Errors", "%1: .%2-Dateien kann das Werkzeug nicht schreiben; ein Bild oder ein Blatt ist .png, .jpg, .jpeg oder .webp"))
            .arg(options.Run.Output, ExtensionOf(options.Run.Output));
    if (!options.Run.AnimationFile.isEmpty() && !AnimationFormatOf(options.Run.AnimationFile))
        return Said(QT_TRANSLATE_NOOP("Errors", "--animate %1: .%2-Dateien kann das Werkzeug nicht schreiben; eine Animation ist .webp, .gif oder .mp4"))
            .arg(options.Run.AnimationFile, ExtensionOf(options.Run.AnimationFile));
    if (AnimationFormatOf(options.Run.AnimationFile) == TAnimationFormat::Gif &&
        options.Run.FramesPerSecond > MaximumGifFramesPerSecond)
        return Said(QT_TRANSLATE_NOOP("Errors", "--fps %1: die Bildpausen eines GIF sind ganze Hundertstelsekunden, und Betrachter spielen Pausen unter 2/100 s mit 1/10 s ab; ein GIF nimmt h\u00f6chstens %2 Bilder je Sekunde"))
            .arg(options.Run.FramesPerSecond)
            .arg(MaximumGifFramesPerSecond);
    if (AnimationFormatOf(options.Run.AnimationFile) == TAnimationFormat::Mp4 && IsStream(options.Run.AnimationFile))
        return Said(QT_TRANSLATE_NOOP("Errors", "--animate %1: eine MP4-Datei kann nicht zur Standardausgabe oder in eine Pipe gehen; ihr Muxer muss springen k\u00f6nnen"))
            .arg(options.Run.AnimationFile);
    if (sheet && !varied)
        return Said(QT_TRANSLATE_NOOP("Errors", "--sheet: ein Blatt zeigt die Zust\u00e4nde von --vary; ohne es nur AUSGABE.png angeben"));
    if (!options.Run.SheetTitle.isEmpty() && !sheet)
        return Said(QT_TRANSLATE_NOOP("Errors", "--title: eine \u00dcberschrift steht \u00fcber einem Blatt; --vary und --sheet angeben"));
    for (const TVariation& vary : options.Run.Vary)
        if (vary.Name == QLatin1String("step") && options.Run.Vary.size() > 1)
            return Said(QT_TRANSLATE_NOOP("Errors", "--vary step: die Schritte einer Ansicht sind eine Reihe; allein angeben"));
    if (options.Run.Vary.size() == 2) {
        if (options.Run.Vary[0].Name == options.Run.Vary[1].Name)
            return Said(QT_TRANSLATE_NOOP("Errors", "--vary %1 zweimal gegeben; ein Raster l\u00e4sst zwei verschiedene Parameter laufen")).arg(options.Run.Vary[0].Name);
        const int across = VariationCount(options.Run.Vary[0]);
        if (sheet && *options.Run.SheetColumns != 0 && *options.Run.SheetColumns != across)
            return Said(QT_TRANSLATE_NOOP("Errors", "--sheet: ein Raster aus zwei --vary hat eine Spalte f\u00fcr jeden der %1 Werte des ersten; 0 oder %1 angeben"))
                .arg(across);
        if (static_cast<std::int64_t>(across) * VariationCount(options.Run.Vary[1]) > MaximumStates)
            return Said(QT_TRANSLATE_NOOP("Errors", "--vary: das Raster h\u00e4tte %1 Zust\u00e4nde; h\u00f6chstens %2"))
                .arg(static_cast<std::int64_t>(across) * VariationCount(options.Run.Vary[1]))
                .arg(MaximumStates);
    } else if (sheet && *options.Run.SheetColumns == 0) {
        return Said(QT_TRANSLATE_NOOP("Errors", "--sheet: \"0\" ist keine Spaltenzahl von 1 bis %1")).arg(MaximumStates);
    }
    for (const TVariation& vary : options.Run.Vary)
        if (vary.Name == QLatin1String("angle") && options.View.Motion == QLatin1String("none"))
            return Said(QT_TRANSLATE_NOOP("Errors", "--vary angle: mit --motion none ist jeder Zustand dasselbe Bild; --motion angeben"));
    if (const QString problem = PictureSizeProblem(options); !problem.isEmpty())
        return problem;
    if (const QString problem = OitProblem(options); !problem.isEmpty())
        return problem;
    const QSize pixels = options.View.PixelSize();
    if (sheet) {
        // Measured uncropped: a crop only makes the sheet smaller.
        const QSize sheetSize = SnapshotSheetLayout(options, pixels).Size();
        if (sheetSize.width() > MaximumSheetSide || sheetSize.height() > MaximumSheetSide)
            return Said(QT_TRANSLATE_NOOP("Errors", "--sheet: das Blatt h\u00e4tte %1x%2 Pixel; jede Seite darf h\u00f6chstens %3 gro\u00df sein"))
                .arg(sheetSize.width())
                .arg(sheetSize.height())
                .arg(MaximumSheetSide);
        // Common viewers refuse pictures much larger than this, whatever their sides.
        const std::int64_t sheetPixels = static_cast<std::int64_t>(sheetSize.width()) * sheetSize.height();
        if (sheetPixels > MaximumPicturePixels)
            return Said(QT_TRANSLATE_NOOP("Errors", "--sheet: das Blatt h\u00e4tte %1x%2 Pixel (%3 Millionen); ein Bild hat h\u00f6chstens %4x%4 (%5 Millionen): eine kleinere --size oder andere Spalten angeben"))
                .arg(sheetSize.width())
                .arg(sheetSize.height())
                .arg(static_cast<double>(sheetPixels) / 1e6, 0, 'f', 1)
                .arg(MaximumSide)
                .arg(static_cast<double>(MaximumPicturePixels) / 1e6, 0, 'f', 1);
    }
    return {};
}

// An argument may hold a line break, which its error repeats: there it becomes an escape, as do the
// other control characters, so that the error stays one line and cannot steer a terminal.
QString OneLine(const QString& message)
{
    QString line;
    for (const QChar c : message) {
        if (c == '\n')
            line += QStringLiteral("\\n");
        else if (c == '\r')
            line += QStringLiteral("\\r");
        else if ((c.category() == QChar::Other_Control && c != '\t') || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            line += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

} // namespace

// Nothing means an extension that cannot be written, which CheckTogether turns into an error. A
// name without an extension, and standard output, mean PNG.
std::optional<TStillFormat> StillFormatOf(const QString& path)
{
    const QString extension = ExtensionOf(path);
    if (extension.isEmpty())
        return TStillFormat::Png;
    for (const StillFormatRow& row : StillFormats)
        if (extension == QLatin1String(row.Extension))
            return row.Format;
    return std::nullopt;
}

// As for a still picture, but the default is WebP. An empty path takes the default as well, so a
// caller who needs to know whether there is an animation must test the name itself.
std::optional<TAnimationFormat> AnimationFormatOf(const QString& path)
{
    const QString extension = ExtensionOf(path);
    if (extension.isEmpty())
        return TAnimationFormat::WebP;
    for (const AnimationFormatRow& row : AnimationFormats)
        if (extension == QLatin1String(row.Extension))
            return row.Format;
    return std::nullopt;
}

QString SnapshotUsage(TLanguage language)
{
    const auto translated = [language](const char* text) { return TranslatedIn(language, "Usage", text); };
    // German, the source language; the English catalogue holds its translation.
    QString usage = translated(QT_TRANSLATE_NOOP("Usage",
        "Aufruf: morventa-snapshot [Optionen] AUSGABE\n"
        "        morventa-snapshot [Optionen] --vary NAME=... --sheet SPALTEN AUSGABE\n"
        "        morventa-snapshot [Optionen] [--vary NAME=...] --animate DATEI | --frames ORDNER\n"
        "        morventa-snapshot [Optionen] --pixel X,Y [--json]\n"
        "        morventa-snapshot [--lang en] [--size BxH] [--seed N] --lesson ORDNER | --scorm DATEI.zip\n"
        "Zeichnet das Bild, das Projekt MORVENTA f\u00fcr eine Ansicht zeigt, ohne Anzeige-Server, f\u00fcr\n"
        "Unterricht und Folien: ein Bild, ein beschriftetes Blatt oder Raster mehrerer Ansichten, eine\n"
        "endlose WebP-, GIF- oder MP4-Animation oder nummerierte Einzelbilder. AUSGABE ist .png (oder ohne\n"
        "Endung), .jpg, .jpeg oder verlustfreies .webp; - ist die Standardausgabe, aber kein Terminal.\n"
        "Ein gelungener Lauf ersetzt die genannte Ausgabe, wie cp es tut; ein fehlgeschlagener oder\n"
        "abgebrochener Lauf l\u00e4sst sie, wie sie war. Ger\u00e4te und Pipes, auch /dev/stdout und\n"
        "/proc/self/fd/N, werden beschrieben, nie ersetzt; ein fehlender Ordner wird nicht angelegt.\n"
        "Zahlen: Vorzeichen und Ziffern, Dezimalzahlen mit Punkt oder Komma (--scale 1,5).\n"
        "Jede Option gilt einmal; ein Wert, der wie eine Option hei\u00dft, steht als --title=--no-text.\n"));
    // An option's line: its name and value form, then its help from the 28th column, continued there.
    constexpr int helpColumn = 27;
    const QString indent(helpColumn, ' ');
    for (const SectionRow& section : Sections) {
        if (section.Heading != nullptr)
            usage += translated(section.Heading) + '\n';
        for (const OptionRow& row : OptionRows) {
            if (row.Section != section.Section || row.Help == nullptr)
                continue;
            QString form = row.Value != nullptr ? translated(row.Value) : Words(row.Choices).join('|');
            QString line = QStringLiteral("  %1").arg(QString::fromLatin1(row.Name));
            if (!form.isEmpty())
                line += ' ' + form;
            line += line.size() < helpColumn - 1 ? QString(helpColumn - line.size(), ' ') : QStringLiteral("  ");
            usage += line + translated(row.Help).replace('\n', '\n' + indent) + '\n';
        }
        if (section.Section == TSection::Blend) {
            usage += QStringLiteral("  ") + translated(QT_TRANSLATE_NOOP("Usage", "Faktoren:")) + QStringLiteral("\n    ") +
                     FactorWords.mid(0, 6).join(QStringLiteral(", ")) + QStringLiteral(",\n    ") +
                     FactorWords.mid(6, 5).join(QStringLiteral(", ")) + QStringLiteral(",\n    ") +
                     FactorWords.mid(11).join(QStringLiteral(", ")) + '\n';
            usage += QStringLiteral("  ") + translated(QT_TRANSLATE_NOOP("Usage", "Gleichungen:")) + ' ' +
                     EquationWords.join(QStringLiteral(", ")) + '\n';
            usage += QStringLiteral("  ") +
                     translated(QT_TRANSLATE_NOOP("Usage", "Kein Bild hat einen Alphakanal: dst-alpha ist \u00fcberall 1.")) + '\n';
            usage += QStringLiteral("  ") +
                     translated(QT_TRANSLATE_NOOP("Usage", "Kein Bild beh\u00e4lt ein Alpha: --blend-alpha und die Gleichung\n"
                                                           "des Alphas \u00e4ndern am Bild nichts.")).replace('\n', QStringLiteral("\n  ")) + '\n';
        }
    }
    return usage;
}

QSize TSnapshotView::PixelSize() const
{
    // Each side is rounded by itself, halves upward: 801x601 at 0.5 is 400.5 by 300.5 and becomes
    // 401x301. Renderer, crop and size checks must all use this function, or they could differ by
    // a pixel.
    return {static_cast<int>(std::lround(Size.width() * Scale)), static_cast<int>(std::lround(Size.height() * Scale))};
}

std::optional<TSnapshotOptions> ParseSnapshotArguments(const QStringList& arguments, QString& error)
{
    TSnapshotOptions options;
    errorLanguage = options.Run.Language;
    auto fail = [&error](const QString& message) -> std::optional<TSnapshotOptions> {
        error = OneLine(message);
        return std::nullopt;
    };
    QStringList given;  // the options read so far, by name
    const auto isOptionName = [](const QString& word) { return FindOption(word.left(word.indexOf('='))) != nullptr; };
    for (int index = 0; index < arguments.size(); ++index) {
        QString argument = arguments.at(index);
        // "-" alone names standard output; any other word with a dash in front is an option.
        const bool option = argument.startsWith('-') && argument != QLatin1String("-");
        if (!option) {
            if (!options.Run.Output.isEmpty())
                return fail(Said(QT_TRANSLATE_NOOP("Errors", "mehr als eine Ausgabedatei: %1")).arg(argument));
            options.Run.Output = argument;
            continue;
        }
        QString value;
        const qsizetype equals = argument.indexOf('=');
        if (equals >= 0) {
            value = argument.mid(equals + 1);
            argument = argument.left(equals);
        }
        const OptionRow* row = FindOption(argument);
        if (row == nullptr)
            return fail(Said(QT_TRANSLATE_NOOP("Errors", "unbekannte Option %1")).arg(argument));
        // The last of two would silently win; --vary alone is given once for each parameter.
        if (given.contains(argument) && argument != QLatin1String("--vary"))
            return fail(Said(QT_TRANSLATE_NOOP("Errors", "%1 zweimal gegeben; jede Option nur einmal angeben")).arg(argument));
        given << argument;
        // A switch given a value would be switched on whatever the value says ("--srgb=off").
        if (!TakesValue(*row) && equals >= 0)
            return fail(Said(QT_TRANSLATE_NOOP("Errors", "%1 ist ein Schalter und nimmt keinen Wert: %1=%2; ohne Wert angeben oder weglassen"))
                            .arg(argument, value));
        if (TakesValue(*row) && equals < 0) {
            if (index + 1 >= arguments.size())
                return fail(Said(QT_TRANSLATE_NOOP("Errors", "%1 braucht einen Wert")).arg(argument));
            value = arguments.at(++index);
            if (isOptionName(value))
                return fail(Said(QT_TRANSLATE_NOOP("Errors", "%1 braucht einen Wert, nicht die Option %2; ein Wert, der wie eine Option hei\u00dft, steht als %1=%2"))
                                .arg(argument, value));
        }
        if (const QString problem = row->Read(value, options); !problem.isEmpty())
            return fail(QStringLiteral("%1: %2").arg(argument, problem));
        errorLanguage = options.Run.Language;
    }
    if (options.Run.Help || options.Run.Version)
        return options;
    if (const QString problem = CheckTogether(options, given); !problem.isEmpty())
        return fail(problem);
    return options;
}

bool VariesSteps(const TSnapshotRun& run)
{
    // True for a single variation. "step" beside another one is refused by CheckTogether, so in
    // checked options this finds every run over steps.
    return run.Vary.size() == 1 && run.Vary.front().Name == QLatin1String("step");
}

std::vector<TSnapshotState> SnapshotStates(const TSnapshotOptions& options)
{
    // A run without --vary is a run of one state: the view as given, with no label.
    if (options.Run.Vary.empty())
        return {{options.View, QString(), {}, {}}};
    if (VariesSteps(options.Run)) {
        // The frame after each of its steps; until the frame has told them, as many as it may have.
        std::vector<TSnapshotState> states;
        // FrameSteps is empty during the parse and filled by RunPictures once the frame has been
        // drawn, so the same function first gives an upper limit and later the real states.
        const int count = options.Run.FrameSteps.empty() ? MaximumSteps : static_cast<int>(options.Run.FrameSteps.size());
        for (int k = 1; k <= count; ++k) {
            TSnapshotState state{options.View, {}, {}, {}};
            // The last state is drawn whole, with -1 for no cut, instead of being cut after its
            // last step. For three steps the states have 1, 2 and -1.
            state.View.DrawnSteps = k == count ? -1 : k;
            // The steps' names exist only once the frame has told them; before that the labels
            // stay empty, which is enough for counting.
            if (!options.Run.FrameSteps.empty()) {
                // k counts from 1, as the label does, and the list from 0.
                const TAnnouncedStep& step = options.Run.FrameSteps[static_cast<std::size_t>(k - 1)];
                state.Label = QStringLiteral("%1. %2").arg(k).arg(StepName(step.Step, step.Face, step.Seen, TSide::None));
                if (step.Blended)
                    state.Label += Translated("Snapshot", " (Alpha %1)").arg(AlphaText(step.Alpha));
            }
            states.push_back(state);
        }
        return states;
    }
    if (options.Run.Vary.size() == 1)
        return Varied(options.View, options.Run.Vary.front());
    // A grid in reading order: each row is the first parameter's run on one of the second's values.
    std::vector<TSnapshotState> cells;
    // The second parameter is the outer loop, so its value changes from row to row. With 3 values
    // across and 2 down, cells 0 to 2 are the first row, which is how TSheetLayout finds a cell's
    // column and row from its index. Each row's view already carries the second value, and the
    // first is set on top of it; this works because the two parameters differ.
    for (const TSnapshotState& row : Varied(options.View, options.Run.Vary[1]))
        for (TSnapshotState cell : Varied(row.View, options.Run.Vary[0])) {
            // The label moves to the column's heading before it is cleared. A grid's layout has no
            // band under the cells, so a cell must not keep a label.
            cell.ColumnHeading = cell.Label;
            cell.RowHeading = row.Label;
            cell.Label.clear();
            cells.push_back(cell);
        }
    return cells;
}

TSheetLayout SnapshotSheetLayout(const TSnapshotOptions& options, QSize cell)
{
    const bool grid = options.Run.Vary.size() == 2;
    // Counts the real states, so the layout shrinks from the upper limit to the true number of
    // rows once FrameSteps is filled.
    const int count = static_cast<int>(SnapshotStates(options).size());
    // A grid takes its columns from the first parameter whatever --sheet says, which also gives
    // the 0 its meaning. For a single parameter without --sheet the value falls back to one
    // column.
    const int columns = grid ? VariationCount(options.Run.Vary.front()) : options.Run.SheetColumns.value_or(1);
    return SheetLayout(columns, count, cell, options.View.Scale, grid, !options.Run.SheetTitle.isEmpty());
}
