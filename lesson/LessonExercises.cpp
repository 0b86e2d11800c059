// The lesson's exercises: the scenes and pixels they ask about, their forms and their data.
#include "LessonExercises.h"

#include "BlendModel.h"
#include "BlendSetup.h"
#include "Choices.h"
#include "OitMethods.h"
#include "ErrorMap.h"
#include "Language.h"
#include "LessonTemplate.h"
#include "OitReport.h"
#include "PixelHistory.h"
#include "PixelReport.h"
#include "RenderSnapshot.h"
#include "SnapshotOutput.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// A kind's word on the page, its question, and the two hints for a wrong answer that matches no
// known slip where they hold whatever the set-up (nullptr: each exercise says them of its own);
// German, translated in the context "Exercises".
struct TKindRow
{
    TExerciseKind Kind;
    const char* Word;
    const char* Question;
    const char* FirstHint;
    const char* SecondHint;
};

const TKindRow KindRows[] = {
    {TExerciseKind::Colour, "colour", QT_TRANSLATE_NOOP("Exercises", "Welche Farbe hat dieses Pixel?"), nullptr, nullptr},
    {TExerciseKind::Depth, "depth", QT_TRANSLATE_NOOP("Exercises", "Welche Fragmente bestehen den Tiefentest?"), nullptr,
     QT_TRANSLATE_NOOP("Exercises", "Schreiben Sie neben jedes Fragment, welche Tiefe vor ihm im Tiefenpuffer steht. "
                                    "Ein bestandenes Fragment schreibt seine Tiefe hinein, wenn sein Schritt Tiefe "
                                    "schreibt.")},
    {TExerciseKind::Order, "order", QT_TRANSLATE_NOOP("Exercises", "Welche Reihenfolge ergibt diese Farbe?"), nullptr,
     QT_TRANSLATE_NOOP("Exercises", "Rechnen Sie f\u00fcr eine Reihenfolge die Farbe aus und vergleichen Sie: Welcher Kanal "
                                    "ist zu stark, welcher zu schwach?")},
    {TExerciseKind::DepthWrite, "depth-write",
     QT_TRANSLATE_NOOP("Exercises", "Welche Farbe hat dieses Pixel, wenn die transparenten Teile keine Tiefe schreiben?"),
     nullptr, nullptr},
    {TExerciseKind::Recipe, "recipe",
     QT_TRANSLATE_NOOP("Exercises", "In welcher Reihenfolge zeichnet man diese Szene richtig?"), nullptr, nullptr},
    // The exercise states the method's own rule (OitHintRows) before the question; these are its hints.
    {TExerciseKind::Oit, "oit",
     QT_TRANSLATE_NOOP("Exercises", "An welcher Marke weicht die Methode am meisten von der exakten Antwort ab?"),
     QT_TRANSLATE_NOOP("Exercises", "Schauen Sie an jeder Marke, welche Rechtecke dort von vorn nach hinten liegen, und "
                                    "fragen Sie, was die Methode mit ihnen macht."),
     QT_TRANSLATE_NOOP("Exercises", "\u00dcberlegen Sie an jeder Marke, welche Schicht die Methode falsch nimmt (sie fehlt, "
                                    "kommt zu sp\u00e4t oder z\u00e4hlt zu viel) und wie viel davon durch die Schichten davor zu "
                                    "sehen w\u00e4re: das Produkt der (1 \u2212 Alpha) davor. Je mehr man davon s\u00e4he, "
                                    "desto weiter liegt die Methode daneben.")},
};

// What each method does wrong, stated with its exercise's question; German, in the context "Exercises".
struct TOitHintRow
{
    TOitMethod Method;
    const char* Hint;
};

const TOitHintRow OitHintRows[] = {
    {TOitMethod::Sorted,
     QT_TRANSLATE_NOOP("Exercises", "Sortiert wird nach ganzen Rechtecken, nach der Tiefe ihrer Mitte. Wo sich zwei Rechtecke "
                                    "schneiden, liegt auf der einen Seite des Schnitts das eine vorn, auf der anderen das "
                                    "andere: Auf einer Seite kommt das hintere Rechteck nach dem vorderen und f\u00e4llt durch "
                                    "den Tiefentest.")},
    {TOitMethod::Peel,
     QT_TRANSLATE_NOOP("Exercises", "Tiefensch\u00e4len nimmt in jedem Durchgang an jedem Pixel die n\u00e4chste Schicht "
                                    "hinter der des Durchgangs davor; die Zahl der Durchg\u00e4nge ist hier %1. Liegen an "
                                    "einem Pixel mehr Schichten, fehlen die hintersten. Wo ist das so, und wie kr\u00e4ftig "
                                    "ist, was fehlt?")},
    {TOitMethod::DualPeel,
     QT_TRANSLATE_NOOP("Exercises", "Doppeltes Tiefensch\u00e4len nimmt in jedem Durchgang an jedem Pixel eine Schicht von vorn "
                                    "und eine von hinten; die Zahl der Durchg\u00e4nge ist hier %1. Fehlen kann nur, was "
                                    "dazwischen liegt: Wo liegt eine Schicht in der Mitte?")},
    {TOitMethod::Weighted,
     QT_TRANSLATE_NOOP("Exercises", "Gewichtetes Mischen gibt jedem Fragment ungef\u00e4hr sein Alpha als Anteil, ob es vorn "
                                    "liegt oder hinten. In der exakten Antwort z\u00e4hlt das vordere am meisten und jedes "
                                    "dahinter nur mit dem, was die davor durchlassen. Wo liegt ein kr\u00e4ftiges Rechteck weit hinten?")},
    {TOitMethod::Lists,
     QT_TRANSLATE_NOOP("Exercises", "Die Liste jedes Pixels h\u00e4lt die Fragmente in der Reihenfolge, in der sie ankommen; "
                                    "ihr Budget ist hier %1, und jedes weitere Fragment f\u00e4llt weg. Wo kommen mehr an, und "
                                    "welches Rechteck wird zuletzt gezeichnet?")},
};

// The known slips: what a student gets by them, and the hint that names them.
enum class TSlip { Discarded, OtherOrder, NoClamp, Replaced, SwappedAlpha, DepthWriteOn, Nearest, FarNear, AllPass,
                   Least, MostLayers };

struct TSlipRow
{
    TSlip Slip;
    const char* Word;
    const char* Hint;  // German, translated in the context "Exercises"
};

const TSlipRow SlipRows[] = {
    {TSlip::Discarded, "discarded",
     QT_TRANSLATE_NOOP("Exercises", "Sie haben mitgerechnet, was den Tiefentest nicht besteht: %1. Ein verworfenes "
                                    "Fragment \u00e4ndert die Farbe nicht.")},
    {TSlip::OtherOrder, "other-order",
     QT_TRANSLATE_NOOP("Exercises", "Das ergibt sich, wenn man von hinten nach vorn mischt: %1. Gemischt wird aber in "
                                    "der Reihenfolge, in der gezeichnet wird: %2.")},
    {TSlip::NoClamp, "no-clamp",
     QT_TRANSLATE_NOOP("Exercises", "Eine Summe \u00fcber 255 bleibt bei 255 stehen: Mehr fasst ein Byte nicht.")},
    {TSlip::Replaced, "replaced",
     QT_TRANSLATE_NOOP("Exercises", "Das ist die Farbe des letzten Fragments allein (%1). Es ersetzt die Farbe davor "
                                    "nicht, es mischt sich mit ihr: %2.")},
    {TSlip::SwappedAlpha, "swapped-alpha",
     QT_TRANSLATE_NOOP("Exercises", "Alpha geh\u00f6rt zum Fragment: %1, nicht umgekehrt.")},
    {TSlip::DepthWriteOn, "depth-write-on",
     QT_TRANSLATE_NOOP("Exercises", "So w\u00e4re es mit Tiefe schreiben an. Hier schreiben die transparenten Teile keine "
                                    "Tiefe: Ein sp\u00e4teres Fragment dahinter wird nicht verworfen.")},
    {TSlip::Nearest, "nearest",
     QT_TRANSLATE_NOOP("Exercises", "Nicht nur das n\u00e4chste Fragment besteht: Es z\u00e4hlt, was beim Zeichnen schon im "
                                    "Tiefenpuffer steht, nicht, was sp\u00e4ter kommt. %1")},
    {TSlip::FarNear, "far-near",
     QT_TRANSLATE_NOOP("Exercises", "Umgekehrt: Tiefe 0 ist nah, 1 ist fern. %1")},
    {TSlip::AllPass, "all-pass",
     QT_TRANSLATE_NOOP("Exercises", "Nicht jedes besteht den Tiefentest. %1")},
    {TSlip::Least, "least",
     QT_TRANSLATE_NOOP("Exercises", "Dort kommt die Methode der exakten Antwort am n\u00e4chsten. Gesucht ist die Marke, an "
                                    "der das Bild der Methode am st\u00e4rksten von der exakten Antwort abweicht.")},
    {TSlip::MostLayers, "most-layers",
     QT_TRANSLATE_NOOP("Exercises", "Dort liegen die meisten Rechtecke \u00fcbereinander, aber die Zahl der Schichten allein "
                                    "entscheidet nicht: Vergleichen Sie, was die Methode mit ihnen macht.")},
};

const TSlipRow& SlipRow(TSlip slip)
{
    return SlipRows[static_cast<int>(slip)];
}

const TKindRow& KindRow(TExerciseKind kind)
{
    return KindRows[static_cast<int>(kind)];
}

// The exercises: kind, the morventa-snapshot options of a view that no explorer shows, and the
// chapter (as lesson/chapters.json names it) at whose end it stands, the first that has taught all it
// uses. The order exercise of 9.1 takes Value1 from the seed, so that either triangle may come last.
// Each row's random numbers follow from its place here: a new row goes last.
struct TExerciseRow
{
    TExerciseKind Kind;
    const char* View;
    const char* Chapter;
};

const TExerciseRow ExerciseRows[] = {
    {TExerciseKind::Colour, "--example 9.2 --values 14,8,12", "alpha"},
    {TExerciseKind::Colour, "--example 9.2 --values 8,16,12", "alpha"},
    {TExerciseKind::Depth, "--example 9.3 --values 6,0,0 --motion y --angle 130", "depth"},
    {TExerciseKind::Depth, "--example 9.4 --values 8,0,0 --motion all --angle 100", "depth"},
    {TExerciseKind::Order, "--example 9.1 --values %1,0,0", "order"},
    {TExerciseKind::Order, "--example 9.2 --values 12,16,10", "order"},
    {TExerciseKind::DepthWrite, "--example 9.4 --values 8,0,0 --motion all --angle 140 --depth-write off", "recipe"},
    {TExerciseKind::DepthWrite, "--example 9.3 --values 8,0,0 --motion y --angle 250 --depth-write off", "recipe"},
    {TExerciseKind::Recipe, "--example 9.3 --values 9,0,0 --motion y --angle 100", "recipe"},
    {TExerciseKind::Recipe, "--example 9.2 --values 20,9,13", "recipe"},
    {TExerciseKind::Oit, "--example planes --values 12,10,14 --oit sorted", "unsorted"},
    {TExerciseKind::Oit, "--example planes --values 10,14,12 --oit peel:2", "unsorted"},
    {TExerciseKind::Oit, "--example planes --values 14,12,10 --oit dual-peel:1", "unsorted"},
    {TExerciseKind::Oit, "--example planes --values 16,8,12 --oit weighted", "unsorted"},
    {TExerciseKind::Oit, "--example planes --values 10,12,16 --oit lists:2", "unsorted"},
    // The depth test, the sphere's back and another pair of factors, with the clamp: taught by the
    // chapters on depth and on other factors.
    {TExerciseKind::Colour, "--example 9.3 --values 12,0,0 --motion y --angle 105 --blend src-alpha,one", "factors"},
};

// A chosen pixel lies this many pixels inside the picture's edge at least.
constexpr int EdgeMargin = 10;

QString Text(const char* german)
{
    return Translated("Exercises", german);
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QJsonArray ColourJson(const TRgb& colour)
{
    return {colour[0], colour[1], colour[2]};
}

bool Near(const TRgb& one, const TRgb& other)
{
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(one[channel] - other[channel]) > 2)
            return false;
    return true;
}

// Where the fragment's step began in the frame: the GL state it met.
const TStepStart& StepOf(const TFrameHistory& frame, const TFragment& fragment)
{
    static const TStepStart none;
    for (const TStepStart& start : frame.Steps)
        if (start.Step == fragment.Step && start.Face == fragment.Face)
            return start;
    return none;
}

bool WritesDepth(const TStepStart& step, const TBlendSetup& blend)
{
    return step.DepthTest && (blend.DepthWrite || !IsTransparentPart(step.Blended, step.Alpha));
}

QString DepthFunctionName(unsigned function)
{
    static const std::pair<unsigned, const char*> names[] = {
        {0x0200, "GL_NEVER"}, {0x0201, "GL_LESS"},     {0x0202, "GL_EQUAL"},  {0x0203, "GL_LEQUAL"},
        {0x0204, "GL_GREATER"}, {0x0205, "GL_NOTEQUAL"}, {0x0206, "GL_GEQUAL"}, {0x0207, "GL_ALWAYS"}};
    for (const auto& [code, name] : names)
        if (code == function)
            return QString::fromLatin1(name);
    return QString::number(function, 16);
}

QString DepthNumber(double depth)
{
    return LanguageLocale().toString(depth, 'f', 6);
}

// A depth test that is on and not GL_ALWAYS, the only one that can discard a fragment.
bool Discards(const TStepStart& step)
{
    return step.DepthTest && step.DepthFunction != GL_ALWAYS;
}

// A blend factor or equation by its GL name, from the tool's word for it.
QString GlName(std::span<const TChoice> choices, int code, const char* prefix)
{
    for (const TChoice& choice : choices)
        if (choice.Code == code)
            return QString::fromLatin1(prefix) + Utf8(choice.Word).toUpper().replace('-', '_');
    return QString::number(code, 16);
}

// The blending a step does where it is not the examples' own, which the first chapter teaches: its
// factors and equation as GL names them; empty for the examples' own.
QString BlendCalls(const TBlendSetup& blend)
{
    QStringList calls;
    if (blend.Colour != TBlendFactors{} || blend.Premultiplied)
        calls << QStringLiteral("glBlendFunc(%1, %2)")
                     .arg(GlName(BlendFactorChoices, blend.Colour.Source, "GL_"), GlName(BlendFactorChoices, blend.Colour.Destination, "GL_"));
    if (blend.Equation != GL_FUNC_ADD)
        calls << QStringLiteral("glBlendEquation(%1)").arg(GlName(BlendEquationChoices, blend.Equation, "GL_FUNC_"));
    return calls.join(QStringLiteral(", "));
}

// The rules a fragment meets: its step's depth test and function, blending and depth writes. A
// depth test that discards nothing (GL_ALWAYS) goes unsaid, so that an exercise before the chapter
// on depth speaks of blending alone.
QString RulesText(const TStepStart& step, const TBlendSetup& blend)
{
    QStringList rules;
    const bool discards = Discards(step);
    if (discards)
        rules << Text(QT_TRANSLATE_NOOP("Exercises", "Tiefentest an (%1)")).arg(DepthFunctionName(step.DepthFunction));
    else if (!step.DepthTest)
        rules << Text(QT_TRANSLATE_NOOP("Exercises", "Tiefentest aus"));
    const QString calls = BlendCalls(blend);
    rules << (!step.Blended ? Text(QT_TRANSLATE_NOOP("Exercises", "Mischen aus"))
              : calls.isEmpty() ? Text(QT_TRANSLATE_NOOP("Exercises", "Mischen an"))
                                : Text(QT_TRANSLATE_NOOP("Exercises", "Mischen an mit %1")).arg(calls));
    if (discards)
        rules << (WritesDepth(step, blend) ? Text(QT_TRANSLATE_NOOP("Exercises", "Tiefe schreiben an"))
                                           : Text(QT_TRANSLATE_NOOP("Exercises", "Tiefe schreiben aus")));
    return rules.join(QStringLiteral(", "));
}

// A fragment as an exercise states it: colour, alpha and, where a depth test can discard, depth;
// no verdict.
QString FragmentText(const TFragment& fragment, bool depth)
{
    if (!depth)
        return Text(QT_TRANSLATE_NOOP("Exercises", "%1: Farbe %2, Alpha %3"))
            .arg(FragmentStepName(fragment), ColourTriple(fragment.Source), AlphaText(fragment.Alpha));
    return Text(QT_TRANSLATE_NOOP("Exercises", "%1: Farbe %2, Alpha %3, Tiefe %4"))
        .arg(FragmentStepName(fragment), ColourTriple(fragment.Source), AlphaText(fragment.Alpha),
             DepthNumber(DepthFraction(fragment)));
}

// What the fragments give over the background when each one drawn is blended or replaces, as the
// frame's own arithmetic does it, whatever their depth tests.
TRgb Blended(const TBlendSetup& blend, const TRgb& clear, const std::vector<const TFragment*>& fragments)
{
    TRgb colour = clear;
    for (const TFragment* fragment : fragments)
        colour = fragment->Blended ? BlendStored(blend, fragment->Source, fragment->Alpha, colour) : fragment->Source;
    return colour;
}

std::vector<const TFragment*> Kept(const TPixelHistory& history, bool withDiscarded)
{
    std::vector<const TFragment*> kept;
    for (const TFragment& fragment : history.Fragments)
        if (withDiscarded || fragment.Depth != TDepthTest::Failed)
            kept.push_back(&fragment);
    return kept;
}

// The colour with every sum kept as it is, beyond 255: a channel may reach more than a byte holds.
TRgb Unclamped(const TPixelHistory& history)
{
    TRgb colour = history.Clear;
    for (const TFragment* fragment : Kept(history, false)) {
        if (!fragment->Blended) {
            colour = fragment->Source;
            continue;
        }
        const TBlendArithmetic arithmetic =
            BlendArithmeticOf(history.Blend, SourceOfStored(history.Blend, fragment->Source), fragment->Alpha, colour);
        if (arithmetic.Linear)
            return history.Final;  // linear light is shown stored; its sums are not bytes
        for (int channel = 0; channel < 3; ++channel)
            colour[channel] = static_cast<int>(std::lround(arithmetic.Channels[channel].Combined));
    }
    return colour;
}

// The fragments that the depth test lets through if depth 1 were near: a buffer cleared to 0, and a
// fragment passing when it is farther than what is there.
QJsonArray FarNearPasses(const TFrameHistory& frame, const TPixelHistory& history)
{
    QJsonArray passes;
    std::int64_t buffer = -1;
    for (const TFragment& fragment : history.Fragments) {
        const TStepStart& step = StepOf(frame, fragment);
        if (!step.DepthTest) {
            passes.append(fragment.Index);
            continue;
        }
        if (static_cast<std::int64_t>(fragment.WindowDepth) > buffer) {
            passes.append(fragment.Index);
            if (WritesDepth(step, history.Blend))
                buffer = fragment.WindowDepth;
        }
    }
    return passes;
}

// A slip's answer with its hint; only slips whose answers differ from the right one and from
// each other's are kept.
struct TSlipAnswer
{
    TSlip Slip;
    QJsonValue Answer;
    QString Hint;  // said of this exercise's own set-up; empty: the slip's own words
};

QJsonArray SlipsJson(const std::vector<TSlipAnswer>& slips, const QJsonValue& answer,
                     const std::function<bool(const QJsonValue&, const QJsonValue&)>& same)
{
    QJsonArray kept;
    std::vector<QJsonValue> answers{answer};
    for (const TSlipAnswer& slip : slips) {
        if (std::any_of(answers.begin(), answers.end(), [&](const QJsonValue& other) { return same(other, slip.Answer); }))
            continue;
        answers.push_back(slip.Answer);
        kept.append(QJsonObject{{QStringLiteral("slip"), QString::fromLatin1(SlipRow(slip.Slip).Word)},
                                {QStringLiteral("answer"), slip.Answer},
                                {QStringLiteral("hint"), slip.Hint.isEmpty() ? Text(SlipRow(slip.Slip).Hint) : slip.Hint}});
    }
    return kept;
}

TRgb ColourOf(const QJsonValue& value)
{
    const QJsonArray array = value.toArray();
    return {array.at(0).toInt(), array.at(1).toInt(), array.at(2).toInt()};
}

bool SameColour(const QJsonValue& one, const QJsonValue& other)
{
    return Near(ColourOf(one), ColourOf(other));
}

bool SameValue(const QJsonValue& one, const QJsonValue& other)
{
    return one == other;
}

// The worked history: the background, each fragment with its depth test and arithmetic, the end.
// A step's depth test goes unsaid where it discards nothing, as the fragment list leaves it out.
QJsonArray WorkedHistory(const TFrameHistory& frame, const TPixelHistory& history)
{
    QJsonArray lines;
    lines.append(Text(QT_TRANSLATE_NOOP("Exercises", "Hintergrund %1")).arg(ColourTriple(history.Clear)));
    for (const TFragment& fragment : history.Fragments) {
        QStringList what;
        if (Discards(StepOf(frame, fragment)))
            what << DepthTestText(fragment.Depth);
        if (fragment.Depth != TDepthTest::Failed)
            what << BlendText(fragment, history.Blend);
        lines.append(QStringLiteral("%1. %2: %3; %4")
                         .arg(fragment.Index)
                         .arg(FragmentStepName(fragment), what.join(QStringLiteral(", ")),
                              Text(QT_TRANSLATE_NOOP("Exercises", "danach %1")).arg(ColourTriple(fragment.After))));
    }
    lines.append(Text(QT_TRANSLATE_NOOP("Exercises", "Das Pixel hat die Farbe %1.")).arg(ColourTriple(history.Final)));
    return lines;
}

// The depth buffer's story at the pixel: what each fragment meets there and what it leaves.
QJsonArray WorkedDepths(const TFrameHistory& frame, const TPixelHistory& history)
{
    QJsonArray lines;
    lines.append(Text(QT_TRANSLATE_NOOP("Exercises", "Der Tiefenpuffer beginnt bei %1.")).arg(DepthNumber(1.0)));
    std::uint32_t buffer = WindowDepthSteps;
    for (const TFragment& fragment : history.Fragments) {
        const TStepStart& step = StepOf(frame, fragment);
        const QString depth = DepthNumber(DepthFraction(fragment));
        const QString stored = DepthNumber(static_cast<double>(buffer) / WindowDepthSteps);
        QString line;
        if (!step.DepthTest)
            line = Text(QT_TRANSLATE_NOOP("Exercises", "Tiefentest aus: wird gezeichnet"));
        else if (fragment.Depth == TDepthTest::Failed)
            line = Text(QT_TRANSLATE_NOOP("Exercises", "Tiefe %1 ist nicht n\u00e4her als %2: verworfen")).arg(depth, stored);
        else
            line = Text(QT_TRANSLATE_NOOP("Exercises", "Tiefe %1 ist n\u00e4her als %2: besteht")).arg(depth, stored);
        if (step.DepthTest && fragment.Depth != TDepthTest::Failed) {
            if (WritesDepth(step, history.Blend)) {
                buffer = fragment.WindowDepth;
                line += Text(QT_TRANSLATE_NOOP("Exercises", ", schreibt %1 in den Tiefenpuffer")).arg(depth);
            } else {
                line += Text(QT_TRANSLATE_NOOP("Exercises", ", schreibt keine Tiefe"));
            }
        }
        lines.append(QStringLiteral("%1. %2: %3").arg(fragment.Index).arg(FragmentStepName(fragment), line));
    }
    return lines;
}

// What a hint says of an exercise's own set-up: its factors and equation in words, its depth tests,
// whether its sums are clamped. German, in the context "Exercises".
struct TFactorTermRow
{
    int Factor;
    const char* Term;
    bool Words;  // to be translated; else a number
};

const TFactorTermRow FactorTermRows[] = {
    {GL_ZERO, "0", false},
    {GL_ONE, "1", false},
    {GL_SRC_COLOR, QT_TRANSLATE_NOOP("Exercises", "Fragment"), true},
    {GL_ONE_MINUS_SRC_COLOR, QT_TRANSLATE_NOOP("Exercises", "(1 \u2212 Fragment)"), true},
    {GL_DST_COLOR, QT_TRANSLATE_NOOP("Exercises", "vorher"), true},
    {GL_ONE_MINUS_DST_COLOR, QT_TRANSLATE_NOOP("Exercises", "(1 \u2212 vorher)"), true},
    {GL_SRC_ALPHA, QT_TRANSLATE_NOOP("Exercises", "Alpha"), true},
    {GL_ONE_MINUS_SRC_ALPHA, QT_TRANSLATE_NOOP("Exercises", "(1 \u2212 Alpha)"), true},
    {GL_DST_ALPHA, QT_TRANSLATE_NOOP("Exercises", "Ziel-Alpha"), true},
    {GL_ONE_MINUS_DST_ALPHA, QT_TRANSLATE_NOOP("Exercises", "(1 \u2212 Ziel-Alpha)"), true},
    {GL_CONSTANT_COLOR, QT_TRANSLATE_NOOP("Exercises", "Konstante"), true},
    {GL_ONE_MINUS_CONSTANT_COLOR, QT_TRANSLATE_NOOP("Exercises", "(1 \u2212 Konstante)"), true},
    {GL_CONSTANT_ALPHA, QT_TRANSLATE_NOOP("Exercises", "konstantes Alpha"), true},
    {GL_ONE_MINUS_CONSTANT_ALPHA, QT_TRANSLATE_NOOP("Exercises", "(1 \u2212 konstantes Alpha)"), true},
    {GL_SRC_ALPHA_SATURATE, QT_TRANSLATE_NOOP("Exercises", "min(Alpha, 1 \u2212 Ziel-Alpha)"), true},
};

QString FactorTerm(int factor)
{
    for (const TFactorTermRow& row : FactorTermRows)
        if (row.Factor == factor)
            return row.Words ? Text(row.Term) : QString::fromLatin1(row.Term);
    return QString::number(factor, 16);
}

// The set-up's colour blending as a formula: "neu = Alpha · Fragment + (1 − Alpha) · vorher" for
// the examples' own, whatever the factors and the equation are.
QString FormulaText(const TBlendSetup& blend)
{
    const QString fragment = Text(QT_TRANSLATE_NOOP("Exercises", "Fragment"));
    const QString before = Text(QT_TRANSLATE_NOOP("Exercises", "vorher"));
    const auto product = [](int factor, const QString& colour) {
        if (factor == GL_ZERO)
            return QStringLiteral("0");
        return factor == GL_ONE ? colour : FactorTerm(factor) + QStringLiteral(" \u00b7 ") + colour;
    };
    const QString source = product(blend.Colour.Source, fragment);
    const QString destination = product(blend.Colour.Destination, before);
    QString right;
    switch (blend.Equation) {
    case GL_MIN: right = QStringLiteral("min(%1, %2)").arg(fragment, before); break;
    case GL_MAX: right = QStringLiteral("max(%1, %2)").arg(fragment, before); break;
    case GL_FUNC_SUBTRACT: right = source + QStringLiteral(" \u2212 ") + destination; break;
    case GL_FUNC_REVERSE_SUBTRACT: right = destination + QStringLiteral(" \u2212 ") + source; break;
    default: {
        QStringList terms;
        for (const QString& term : {source, destination})
            if (term != QLatin1String("0"))
                terms << term;
        right = terms.isEmpty() ? QStringLiteral("0") : terms.join(QStringLiteral(" + "));
    }
    }
    QString formula = Text(QT_TRANSLATE_NOOP("Exercises", "neu")) + QStringLiteral(" = ") + right;
    if (blend.Premultiplied)
        formula += Text(QT_TRANSLATE_NOOP("Exercises", " (die Farbe des Fragments schon mit seinem Alpha malgenommen)"));
    if (blend.Srgb)
        formula += Text(QT_TRANSLATE_NOOP("Exercises", ", in linearem Licht gerechnet"));
    return formula;
}

// Where the set-up's sums leave what a byte holds at the pixel: above 255, below 0, or neither.
enum class TClamp { None, Above, Below };

TClamp ClampOfColour(const TPixelHistory& history)
{
    const TRgb unclamped = Unclamped(history);
    if (std::any_of(unclamped.begin(), unclamped.end(), [](int value) { return value > 255; }))
        return TClamp::Above;
    if (std::any_of(unclamped.begin(), unclamped.end(), [](int value) { return value < 0; }))
        return TClamp::Below;
    return TClamp::None;
}

QString ClampText(TClamp clamp)
{
    switch (clamp) {
    case TClamp::Above: return Text(QT_TRANSLATE_NOOP("Exercises", "Eine Summe \u00fcber 255 bleibt bei 255 stehen: Mehr fasst ein Byte nicht."));
    case TClamp::Below: return Text(QT_TRANSLATE_NOOP("Exercises", "Ein Ergebnis unter 0 bleibt bei 0 stehen: Weniger fasst ein Byte nicht."));
    case TClamp::None: break;
    }
    return {};
}

// The fragments' step names, as a list a learner reads.
QString NamesOf(const std::vector<const TFragment*>& fragments, const QString& between = QStringLiteral("; "))
{
    QStringList names;
    for (const TFragment* fragment : fragments)
        names << FragmentStepName(*fragment);
    return names.join(between);
}

// What the depth test of one function lets through, as a sentence.
QString DepthRuleText(unsigned function)
{
    switch (function) {
    case 0x0201: return Text(QT_TRANSLATE_NOOP("Exercises", "Ein Fragment besteht, wenn es n\u00e4her ist als das, was dort schon steht."));
    case 0x0203:
        return Text(QT_TRANSLATE_NOOP("Exercises", "Ein Fragment besteht, wenn es n\u00e4her ist als das, was dort schon steht, "
                                                   "oder gleich nah."));
    default: break;
    }
    return Text(QT_TRANSLATE_NOOP("Exercises", "Ein Fragment besteht, wenn seine Tiefe den Vergleich %1 mit der im Tiefenpuffer besteht."))
        .arg(DepthFunctionName(function));
}

// The depth rules that the pixel's fragments meet: each function that can fail a fragment, and
// which parts are drawn without a test.
QString DepthRulesText(const TFrameHistory& frame, const TPixelHistory& history)
{
    std::vector<unsigned> functions;
    std::vector<const TFragment*> untested;
    for (const TFragment& fragment : history.Fragments) {
        const TStepStart& step = StepOf(frame, fragment);
        if (!step.DepthTest)
            untested.push_back(&fragment);
        else if (fragment.Hideable && std::find(functions.begin(), functions.end(), step.DepthFunction) == functions.end())
            functions.push_back(step.DepthFunction);
    }
    QStringList sentences;
    for (const unsigned function : functions)
        sentences << DepthRuleText(function);
    if (!untested.empty())
        sentences << Text(QT_TRANSLATE_NOOP("Exercises", "Ohne Tiefentest wird gezeichnet: %1.")).arg(NamesOf(untested));
    return sentences.join(' ');
}

bool AnyHideable(const TPixelHistory& history)
{
    return std::any_of(history.Fragments.begin(), history.Fragments.end(), [](const TFragment& f) { return f.Hideable; });
}

// A view of an exercise: its options parsed, the picture and every pixel's history.
struct TExerciseView
{
    QStringList Arguments;
    TSnapshotOptions Options;
    TFrameHistory Frame;
    QImage Picture;
};

TExerciseView RenderView(TOffscreenRenderer& renderer, const TSnapshotOptions& lesson, const QString& view)
{
    QStringList arguments = view.split(' ', Qt::SkipEmptyParts);
    arguments << QStringLiteral("--no-text") << QStringLiteral("--size")
              << QStringLiteral("%1x%2").arg(lesson.View.Size.width()).arg(lesson.View.Size.height());
    if (lesson.View.Scale != 1.0)
        arguments << QStringLiteral("--scale") << QString::number(lesson.View.Scale);
    QString problem;
    const auto parsed = ParseSnapshotArguments(arguments + QStringList{QStringLiteral("-")}, problem);
    if (!parsed)
        throw OutputError(problem.toStdString());
    TExerciseView made{arguments, *parsed, {}, {}};
    // The fragments as drawn: a method's own passes are no history of the frame.
    made.Frame = ReplayFrameHistory(renderer, SnapshotViewState(parsed->View), SnapshotSpinValues(parsed->View),
                                    parsed->View.Text, AsDrawn(parsed->View.Blend));
    StopIfSignalled();
    made.Picture = RenderSnapshot(renderer, parsed->View);
    return made;
}

// Chooses a pixel of the view's scene, clear of the picture's edge, that the test accepts and
// whose answer differs from those of the kind before, by the seed's random numbers; the first
// candidates with the most slips win.
template <typename Accept>
std::optional<TPixelHistory> ChoosePixel(const TFrameHistory& frame, std::mt19937& random, const Accept& accept)
{
    std::vector<std::pair<TPixelHistory, int>> candidates;
    int best = -1;
    // Clear of the picture's edge where the picture is large enough.
    const int margin = std::min({EdgeMargin, frame.Width / 4, frame.Height / 4});
    frame.ForEach([&](const TPixelHistory& history) {
        if (history.Fragments.size() < 2 || history.Truncated || history.X < margin || history.Y < margin ||
            history.X >= frame.Width - margin || history.Y >= frame.Height - margin)
            return;
        const int score = accept(history);
        if (score < 0 || score < best)
            return;
        if (score > best)
            candidates.clear();
        best = score;
        candidates.emplace_back(history, score);
    });
    if (candidates.empty())
        return std::nullopt;
    return candidates[random() % candidates.size()].first;
}

struct TBuilt
{
    QString Body;        // the form's inner part between the question and the buttons
    QJsonValue Answer;
    QJsonArray Slips;
    QJsonArray Solution;
    QJsonObject Extra;   // what the page needs besides, e.g. a recipe's items
    QStringList Hints;   // the two general hints, said of the exercise's set-up; empty: the kind's own
    QString After;       // what the form shows after its verdict, once there is one
};

QString FragmentList(const TFrameHistory& frame, const TPixelHistory& history, bool boxes)
{
    QString html = QStringLiteral("<p>%1</p>\n")
                       .arg(Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "Pixel (%1, %2), Hintergrund %3. Diese Fragmente "
                                                                        "erreichen es, in dieser Reihenfolge:"))
                                        .arg(history.X)
                                        .arg(history.Y)
                                        .arg(ColourTriple(history.Clear))));
    html += QStringLiteral("<ol class=\"fragments\">\n");
    const bool depths = std::any_of(history.Fragments.begin(), history.Fragments.end(),
                                    [&](const TFragment& fragment) { return Discards(StepOf(frame, fragment)); });
    for (const TFragment& fragment : history.Fragments) {
        const QString text = Escaped(FragmentText(fragment, depths)) + QStringLiteral(" <span class=\"rules\">(%1)</span>")
                                                                  .arg(Escaped(RulesText(StepOf(frame, fragment), history.Blend)));
        if (boxes)
            html += QStringLiteral("<li><label><input type=\"checkbox\" name=\"pass\" value=\"%1\"> %2</label></li>\n")
                        .arg(fragment.Index)
                        .arg(text);
        else
            html += QStringLiteral("<li>%1</li>\n").arg(text);
    }
    return html + QStringLiteral("</ol>\n");
}

QString ColourFields()
{
    const char* const channels[][2] = {{"r", QT_TRANSLATE_NOOP("Exercises", "Rot")},
                                       {"g", QT_TRANSLATE_NOOP("Exercises", "Gr\u00fcn")},
                                       {"b", QT_TRANSLATE_NOOP("Exercises", "Blau")}};
    QString html = QStringLiteral("<p class=\"answer\">");
    for (const auto& channel : channels)
        html += QStringLiteral("<label>%1 <input name=\"%2\" type=\"number\" min=\"0\" step=\"1\" inputmode=\"numeric\"></label> ")
                    .arg(Escaped(Text(channel[1])), QString::fromLatin1(channel[0]));
    return html + QStringLiteral("</p>\n");
}

// A colour exercise's two general hints, of the rules its fragments meet: the depth test only
// where one can fail, mixing or replacing only where both happen, its own formula and its clamp.
QStringList ColourHints(const TPixelHistory& history)
{
    const std::vector<const TFragment*> kept = Kept(history, false);
    const auto blended = std::count_if(kept.begin(), kept.end(), [](const TFragment* f) { return f->Blended; });
    QStringList first{Text(QT_TRANSLATE_NOOP("Exercises", "Gehen Sie die Fragmente in ihrer Reihenfolge durch."))};
    if (AnyHideable(history))
        first << Text(QT_TRANSLATE_NOOP("Exercises", "Besteht jedes den Tiefentest?"));
    if (blended > 0 && blended < static_cast<std::ptrdiff_t>(kept.size()))
        first << Text(QT_TRANSLATE_NOOP("Exercises", "Wird es gemischt, oder ersetzt es die Farbe?"));
    first << Text(QT_TRANSLATE_NOOP("Exercises", "Dann rechnen Sie jeden Kanal einzeln."));
    QString second = Text(QT_TRANSLATE_NOOP("Exercises", "Gemischt wird %1, f\u00fcr Rot, Gr\u00fcn und Blau; vorher ist die Farbe "
                                                         "nach dem Fragment davor, am Anfang der Hintergrund."))
                         .arg(FormulaText(history.Blend));
    if (const QString clamp = ClampText(ClampOfColour(history)); !clamp.isEmpty())
        second += ' ' + clamp;
    return {first.join(' '), second};
}

// A depth-write exercise's hints: what stays in the depth buffer, the last opaque fragment's depth
// where one passes there, else the cleared 1.
QStringList DepthWriteHints(const TFrameHistory& frame, const TPixelHistory& history)
{
    const TFragment* opaque = nullptr;
    for (const TFragment& fragment : history.Fragments) {
        const TStepStart& step = StepOf(frame, fragment);
        if (step.DepthTest && fragment.Depth != TDepthTest::Failed && !IsTransparentPart(step.Blended, step.Alpha))
            opaque = &fragment;
    }
    const QString first =
        opaque != nullptr
            ? Text(QT_TRANSLATE_NOOP("Exercises", "Ohne Tiefe schreiben bleibt im Tiefenpuffer die Tiefe des letzten opaken "
                                                  "Fragments stehen, hier %1: Jedes transparente Fragment davor besteht, auch "
                                                  "wenn es hinter einem anderen transparenten liegt."))
                  .arg(FragmentStepName(*opaque))
            : Text(QT_TRANSLATE_NOOP("Exercises", "Hier erreicht kein opakes Fragment das Pixel: Ohne Tiefe schreiben bleibt im "
                                                  "Tiefenpuffer die 1 vom L\u00f6schen stehen, und jedes transparente Fragment "
                                                  "besteht, auch wenn es hinter einem anderen transparenten liegt."));
    const QString second = Text(QT_TRANSLATE_NOOP("Exercises", "Bestimmen Sie zuerst, welche Fragmente den Tiefentest bestehen, und "
                                                               "mischen Sie dann nur diese, in ihrer Reihenfolge: %1."))
                               .arg(FormulaText(history.Blend));
    return {first, second};
}

// colour and depth-write: the pixel's colour, the fragments given without verdicts.
std::optional<TBuilt> ColourExercise(const TExerciseView& view, const TExerciseView* depthWriteOn, std::mt19937& random,
                                     const std::vector<QJsonValue>& taken)
{
    const TFrameHistory& frame = view.Frame;
    const auto slipsOf = [&](const TPixelHistory& history) {
        const std::vector<const TFragment*> kept = Kept(history, false);
        std::vector<const TFragment*> failed;
        for (const TFragment& fragment : history.Fragments)
            if (fragment.Depth == TDepthTest::Failed)
                failed.push_back(&fragment);
        std::vector<const TFragment*> sorted;
        for (const std::size_t place : SortedOrder(history))
            sorted.push_back(&history.Fragments[place]);
        const QString formula = FormulaText(history.Blend);
        std::vector<TSlipAnswer> slips;
        if (depthWriteOn != nullptr)
            slips.push_back({TSlip::DepthWriteOn, ColourJson(depthWriteOn->Frame.At(history.X, history.Y).Final), {}});
        slips.push_back({TSlip::Discarded, ColourJson(Blended(history.Blend, history.Clear, Kept(history, true))),
                         Text(SlipRow(TSlip::Discarded).Hint).arg(NamesOf(failed))});
        slips.push_back({TSlip::OtherOrder, ColourJson(history.Sorted),
                         Text(SlipRow(TSlip::OtherOrder).Hint).arg(NamesOf(sorted, QStringLiteral(" \u2192 ")), NamesOf(kept, QStringLiteral(" \u2192 ")))});
        slips.push_back({TSlip::NoClamp, ColourJson(Unclamped(history)), ClampText(ClampOfColour(history))});
        if (!kept.empty())
            slips.push_back({TSlip::Replaced, ColourJson(kept.back()->Source),
                             Text(SlipRow(TSlip::Replaced).Hint).arg(FragmentStepName(*kept.back()), formula)});
        // Alpha given to what was there, as if the factors were the other way round.
        if (history.Blend.Colour == TBlendFactors{} && !history.Blend.Srgb) {
            TRgb swapped = history.Clear;
            for (const TFragment* fragment : kept)
                swapped = fragment->Blended ? BlendStored(history.Blend, fragment->Source, 1.0 - UsedAlpha(fragment->Alpha), swapped)
                                            : fragment->Source;
            slips.push_back({TSlip::SwappedAlpha, ColourJson(swapped), Text(SlipRow(TSlip::SwappedAlpha).Hint).arg(formula)});
        }
        return slips;
    };
    const auto chosen = ChoosePixel(frame, random, [&](const TPixelHistory& history) {
        const auto kept = Kept(history, false);
        const bool blends = std::any_of(kept.begin(), kept.end(), [](const TFragment* f) { return f->Blended; });
        const QJsonValue answer = ColourJson(history.Final);
        // A pixel that shows the background asks nothing.
        if (!blends || Near(history.Final, history.Clear) || std::any_of(taken.begin(), taken.end(), [&](const QJsonValue& other) { return SameColour(other, answer); }))
            return -1;
        if (depthWriteOn != nullptr && Near(depthWriteOn->Frame.At(history.X, history.Y).Final, history.Final))
            return -1;
        return static_cast<int>(SlipsJson(slipsOf(history), answer, SameColour).size());
    });
    if (!chosen)
        return std::nullopt;
    TBuilt built;
    built.Answer = ColourJson(chosen->Final);
    built.Slips = SlipsJson(slipsOf(*chosen), built.Answer, SameColour);
    built.Solution = WorkedHistory(frame, *chosen);
    built.Hints = depthWriteOn != nullptr ? DepthWriteHints(frame, *chosen) : ColourHints(*chosen);
    built.Extra = QJsonObject{{QStringLiteral("pixel"), QJsonArray{chosen->X, chosen->Y}}};
    built.Body = SceneHtml(view.Options.View, view.Arguments) + FragmentList(frame, *chosen, false) + ColourFields();
    return built;
}

QJsonArray PassesOf(const TPixelHistory& history, const std::function<bool(const TFragment&)>& passes)
{
    QJsonArray indices;
    for (const TFragment& fragment : history.Fragments)
        if (passes(fragment))
            indices.append(fragment.Index);
    return indices;
}

std::optional<TBuilt> DepthExercise(const TExerciseView& view, std::mt19937& random, const std::vector<QJsonValue>& taken)
{
    const TFrameHistory& frame = view.Frame;
    const auto slipsOf = [&](const TPixelHistory& history) {
        const auto tested = [&](const TFragment& fragment) { return StepOf(frame, fragment).DepthTest; };
        const TFragment* nearest = nullptr;
        for (const TFragment& fragment : history.Fragments)
            if (tested(fragment) && (nearest == nullptr || fragment.WindowDepth < nearest->WindowDepth))
                nearest = &fragment;
        const QString rules = DepthRulesText(frame, history);
        return std::vector<TSlipAnswer>{
            {TSlip::Nearest, PassesOf(history, [&](const TFragment& f) { return !tested(f) || &f == nearest; }),
             Text(SlipRow(TSlip::Nearest).Hint).arg(rules)},
            {TSlip::FarNear, FarNearPasses(frame, history), Text(SlipRow(TSlip::FarNear).Hint).arg(rules)},
            {TSlip::AllPass, PassesOf(history, [](const TFragment&) { return true; }), Text(SlipRow(TSlip::AllPass).Hint).arg(rules)},
        };
    };
    const auto answerOf = [](const TPixelHistory& history) {
        return QJsonValue(PassesOf(history, [](const TFragment& f) { return f.Depth != TDepthTest::Failed; }));
    };
    const auto chosen = ChoosePixel(frame, random, [&](const TPixelHistory& history) {
        const bool fails = std::any_of(history.Fragments.begin(), history.Fragments.end(),
                                       [](const TFragment& f) { return f.Depth == TDepthTest::Failed; });
        const QJsonValue answer = answerOf(history);
        if (!fails || history.Fragments.size() < 3 || history.Fragments.size() > 6 ||
            std::find(taken.begin(), taken.end(), answer) != taken.end())
            return -1;
        return static_cast<int>(SlipsJson(slipsOf(history), answer, SameValue).size());
    });
    if (!chosen)
        return std::nullopt;
    TBuilt built;
    built.Answer = answerOf(*chosen);
    built.Slips = SlipsJson(slipsOf(*chosen), built.Answer, SameValue);
    built.Solution = WorkedDepths(frame, *chosen);
    built.Hints = QStringList{Text(QT_TRANSLATE_NOOP("Exercises", "Tiefe 0 ist ganz nah, 1 ganz fern, und der Tiefenpuffer "
                                                                  "beginnt bei 1. %1"))
                                  .arg(DepthRulesText(frame, *chosen)),
                              Text(KindRow(TExerciseKind::Depth).SecondHint)};
    built.Extra = QJsonObject{{QStringLiteral("pixel"), QJsonArray{chosen->X, chosen->Y}}};
    built.Body = SceneHtml(view.Options.View, view.Arguments) + FragmentList(frame, *chosen, true);
    return built;
}

// The steps' names in an order, as a learner reads it.
QString OrderName(const std::vector<const TFragment*>& order)
{
    QStringList names;
    for (const TFragment* fragment : order)
        names << FragmentStepName(*fragment);
    return names.join(QStringLiteral(" \u2192 "));
}

QString OrderWord(const std::vector<const TFragment*>& order)
{
    QStringList words;
    for (const TFragment* fragment : order)
        words << QString::fromLatin1(DrawStepRow(fragment->Step).Id);
    return words.join(',');
}

// order: the fragments of a pixel without depth test, in every order that gives a colour of its
// own; the one drawn gives the pixel's colour.
std::optional<TBuilt> OrderExercise(const TExerciseView& view, std::mt19937& random, const std::vector<QJsonValue>& taken)
{
    const TFrameHistory& frame = view.Frame;
    struct TOption
    {
        std::vector<const TFragment*> Order;
        TRgb Colour;
    };
    const auto optionsOf = [&](const TPixelHistory& history) {
        std::vector<const TFragment*> order;
        for (const TFragment& fragment : history.Fragments)
            order.push_back(&fragment);
        // The drawn order first, then the other way round, which is the slip worth naming.
        std::vector<TOption> options{{order, Blended(history.Blend, history.Clear, order)}};
        std::vector<const TFragment*> reversed(order.rbegin(), order.rend());
        if (const TRgb colour = Blended(history.Blend, history.Clear, reversed); !Near(colour, options.front().Colour))
            options.push_back({reversed, colour});
        std::sort(order.begin(), order.end());
        do {
            const TRgb colour = Blended(history.Blend, history.Clear, order);
            if (std::none_of(options.begin(), options.end(), [&](const TOption& o) { return Near(o.Colour, colour); }))
                options.push_back({order, colour});
        } while (std::next_permutation(order.begin(), order.end()));
        return options;
    };
    const auto chosen = ChoosePixel(frame, random, [&](const TPixelHistory& history) {
        // Only where no order can make the depth test discard one: no test, or all in the scene's plane.
        if (history.Fragments.size() > 3 ||
            std::any_of(history.Fragments.begin(), history.Fragments.end(), [](const TFragment& f) {
                return f.Depth == TDepthTest::Failed || (f.Depth != TDepthTest::Off && !DrawStepRow(f.Step).InScenePlane);
            }))
            return -1;
        const auto options = optionsOf(history);
        // The frame's own arithmetic must give the colour the frame stored.
        if (options.front().Colour != history.Final || options.size() < 2)
            return -1;
        const QJsonValue answer = OrderWord(options.front().Order);
        if (std::find(taken.begin(), taken.end(), answer) != taken.end())
            return -1;
        return static_cast<int>(std::min<std::size_t>(options.size(), 4));
    });
    if (!chosen)
        return std::nullopt;
    std::vector<TOption> options = optionsOf(*chosen);
    if (options.size() > 4)
        options.resize(4);
    // The options in an order of the seed's, so that the right one has no fixed place.
    std::shuffle(options.begin(), options.end(), random);
    TBuilt built;
    built.Answer = OrderWord(Kept(*chosen, true));
    // The page recomputes each choice with its blend model and says what that choice gives, so that
    // a hint speaks of the student's own order: the fragments, their blending and the background.
    QJsonObject fragmentsByWord;
    for (const TFragment& fragment : chosen->Fragments)
        fragmentsByWord.insert(QString::fromLatin1(DrawStepRow(fragment.Step).Id),
                               QJsonObject{{QStringLiteral("name"), FragmentStepName(fragment)},
                                           {QStringLiteral("source"), ColourJson(fragment.Source)},
                                           {QStringLiteral("alpha"), AlphaJson(fragment.Alpha)},
                                           {QStringLiteral("blended"), fragment.Blended}});
    built.Extra = QJsonObject{
        {QStringLiteral("pixel"), QJsonArray{chosen->X, chosen->Y}},
        {QStringLiteral("order"), QJsonObject{{QStringLiteral("clear"), ColourJson(chosen->Clear)},
                                              {QStringLiteral("final"), ColourJson(chosen->Final)},
                                              {QStringLiteral("blend"), BlendJson(chosen->Blend)},
                                              {QStringLiteral("over"), BlendsAsTheExamples(chosen->Blend)},
                                              {QStringLiteral("formula"), FormulaText(chosen->Blend)},
                                              {QStringLiteral("fragments"), fragmentsByWord}}}};
    QString choices;
    for (const TOption& option : options) {
        choices += QStringLiteral("<li><label><input type=\"radio\" name=\"order\" value=\"%1\"> %2</label></li>\n")
                       .arg(OrderWord(option.Order), Escaped(OrderName(option.Order)));
        built.Solution.append(Text(QT_TRANSLATE_NOOP("Exercises", "%1 ergibt %2")).arg(OrderName(option.Order), ColourTriple(option.Colour)));
    }
    for (const QJsonValue& line : WorkedHistory(frame, *chosen))
        built.Solution.append(line);
    // Listed in an order of the seed's: the drawing order is the question.
    std::vector<const TFragment*> listed = Kept(*chosen, true);
    std::shuffle(listed.begin(), listed.end(), random);
    QStringList fragments;
    built.Hints = QStringList{Text(QT_TRANSLATE_NOOP("Exercises", "Gemischt wird %1.")).arg(FormulaText(chosen->Blend)),
                              Text(KindRow(TExerciseKind::Order).SecondHint)};
    for (const TFragment* fragment : listed)
        fragments << Text(QT_TRANSLATE_NOOP("Exercises", "%1 mit Farbe %2 und Alpha %3"))
                         .arg(FragmentStepName(*fragment), ColourTriple(fragment->Source), AlphaText(fragment->Alpha));
    built.Body = SceneHtml(view.Options.View, view.Arguments) +
                 QStringLiteral("<p>%1</p>\n")
                     .arg(Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "Pixel (%1, %2), Hintergrund %3. Diese Fragmente "
                                                                      "erreichen es, und keines wird verworfen, in einer "
                                                                      "Reihenfolge, die Sie finden sollen: %4. Am Ende hat das "
                                                                      "Pixel die Farbe %5."))
                                      .arg(chosen->X)
                                      .arg(chosen->Y)
                                      .arg(ColourTriple(chosen->Clear))
                                      .arg(fragments.join(QStringLiteral("; ")), ColourTriple(chosen->Final)))) +
                 QStringLiteral("<ul class=\"choices\">\n%1</ul>\n").arg(choices);
    return built;
}

// recipe: the steps of the pixel's scene. One order draws it right as the solution shows it (clear,
// the opaque parts, depth writes off, the transparent ones from back to front, depth writes on
// again), but the page accepts every order that keeps the rules, which it checks with each step's
// role and depth as this frame has them.
std::optional<TBuilt> RecipeExercise(const TExerciseView& view, std::mt19937& random, const std::vector<QString>& stepsTaken, QString& steps)
{
    const TFrameHistory& frame = view.Frame;
    struct TItem
    {
        QString Id, Label, Role;
        std::uint32_t Depth = 0;
    };
    const auto itemsOf = [&](const TPixelHistory& history, const std::vector<std::size_t>& order) {
        // Parts in the scene's plane lie equally deep, as the sorted order takes them.
        std::uint32_t plane = WindowDepthSteps;
        for (const std::size_t place : order)
            if (DrawStepRow(history.Fragments[place].Step).InScenePlane)
                plane = std::min(plane, history.Fragments[place].WindowDepth);
        std::vector<TItem> opaque, transparent;
        for (const std::size_t place : order) {
            const TFragment& fragment = history.Fragments[place];
            const TStepStart& step = StepOf(frame, fragment);
            const QString name = FragmentStepName(fragment);
            // Named by the part, not by the fragment's place, so that two scenes' recipes never share an answer.
            QString item = QString::fromLatin1(DrawStepRow(fragment.Step).Id);
            if (fragment.Face > 0)
                item += QStringLiteral("-%1").arg(fragment.Face);
            if (fragment.Side != TSide::None)
                item += fragment.Side == TSide::Front ? QStringLiteral("-front") : QStringLiteral("-back");
            const std::uint32_t depth = DrawStepRow(fragment.Step).InScenePlane ? plane : fragment.WindowDepth;
            if (IsTransparentPart(step.Blended, step.Alpha))
                transparent.push_back({item, Text(QT_TRANSLATE_NOOP("Exercises", "%1 zeichnen (transparent, Alpha %2, Tiefe %3)"))
                                                 .arg(name, AlphaText(step.Alpha), DepthNumber(static_cast<double>(depth) / WindowDepthSteps)),
                                       QStringLiteral("transparent"), depth});
            else
                opaque.push_back({item, Text(QT_TRANSLATE_NOOP("Exercises", "%1 zeichnen (opak)")).arg(name), QStringLiteral("opaque"), depth});
        }
        std::vector<TItem> items{{QStringLiteral("clear"),
                                  Text(QT_TRANSLATE_NOOP("Exercises", "Farbe und Tiefe l\u00f6schen: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)")),
                                  QStringLiteral("clear")}};
        items.insert(items.end(), opaque.begin(), opaque.end());
        items.push_back({QStringLiteral("depth-write-off"), Text(QT_TRANSLATE_NOOP("Exercises", "Tiefe schreiben aus: glDepthMask(GL_FALSE)")),
                         QStringLiteral("mask-off")});
        items.insert(items.end(), transparent.begin(), transparent.end());
        items.push_back({QStringLiteral("depth-write-on"), Text(QT_TRANSLATE_NOOP("Exercises", "Tiefe schreiben wieder an: glDepthMask(GL_TRUE)")),
                         QStringLiteral("mask-on")});
        return items;
    };
    const auto idsOf = [](const std::vector<TItem>& items) {
        QJsonArray ids;
        for (const TItem& item : items)
            ids.append(item.Id);
        return ids;
    };
    const auto stepsOf = [&](const TPixelHistory& history) {
        QStringList names;
        for (const std::size_t place : SortedOrder(history))
            names << QString::fromLatin1(DrawStepRow(history.Fragments[place].Step).Id);
        names.removeDuplicates();
        return names.join(',');
    };
    const auto chosen = ChoosePixel(frame, random, [&](const TPixelHistory& history) {
        const std::vector<std::size_t> order = SortedOrder(history);
        int opaque = 0, transparent = 0;
        for (const std::size_t place : order) {
            const TStepStart& step = StepOf(frame, history.Fragments[place]);
            (IsTransparentPart(step.Blended, step.Alpha) ? transparent : opaque) += 1;
        }
        if (opaque < 1 || transparent < 2 || order.size() > 5 ||
            std::find(stepsTaken.begin(), stepsTaken.end(), stepsOf(history)) != stepsTaken.end())
            return -1;
        // Best where the sorted order differs from the drawn one: sorting is then the point.
        return std::is_sorted(order.begin(), order.end()) ? 0 : 1;
    });
    if (!chosen)
        return std::nullopt;
    steps = stepsOf(*chosen);
    const std::vector<TItem> right = itemsOf(*chosen, SortedOrder(*chosen));
    TBuilt built;
    built.Answer = idsOf(right);
    // Whether two transparent parts lie equally deep, which either order of them draws.
    bool level = false;
    for (const TItem& one : right)
        for (const TItem& other : right)
            level = level || (&one != &other && one.Role == QLatin1String("transparent") &&
                              other.Role == QLatin1String("transparent") && one.Depth == other.Depth);
    QJsonArray items;
    for (const TItem& item : right) {
        QJsonObject object{{QStringLiteral("id"), item.Id}, {QStringLiteral("label"), item.Label}, {QStringLiteral("role"), item.Role}};
        if (item.Role == QLatin1String("opaque") || item.Role == QLatin1String("transparent")) {
            object.insert(QStringLiteral("depth"), static_cast<qint64>(item.Depth));
            object.insert(QStringLiteral("depthText"), DepthNumber(static_cast<double>(item.Depth) / WindowDepthSteps));
        }
        items.append(object);
    }
    built.Extra = QJsonObject{{QStringLiteral("pixel"), QJsonArray{chosen->X, chosen->Y}}, {QStringLiteral("items"), items}};
    const QStringList rules{
        Text(QT_TRANSLATE_NOOP("Exercises", "Zuerst wird gel\u00f6scht, mit Tiefe schreiben an: glClear beachtet die Tiefenmaske.")),
        Text(QT_TRANSLATE_NOOP("Exercises", "Dann die opaken Teile, in beliebiger Reihenfolge, mit Tiefentest und Tiefe schreiben.")),
        level ? Text(QT_TRANSLATE_NOOP("Exercises", "Dann Tiefe schreiben aus und die transparenten Teile von hinten nach vorn; "
                                                    "gleich tiefe in beliebiger Reihenfolge."))
              : Text(QT_TRANSLATE_NOOP("Exercises", "Dann Tiefe schreiben aus und die transparenten Teile von hinten nach vorn.")),
    };
    built.Hints = QStringList{rules[0] + ' ' + rules[1], rules[2]};
    for (std::size_t k = 0; k < right.size(); ++k)
        built.Solution.append(QStringLiteral("%1. %2").arg(k + 1).arg(right[k].Label));
    built.Solution.append(Text(QT_TRANSLATE_NOOP("Exercises", "Richtig ist jede Reihenfolge, die diese Regeln einh\u00e4lt:")));
    for (const QString& rule : rules)
        built.Solution.append(rule);
    if (Near(chosen->Sorted, chosen->Final))
        built.Solution.append(Text(QT_TRANSLATE_NOOP("Exercises", "Das ergibt am Pixel die Farbe %1.")).arg(ColourTriple(chosen->Sorted)));
    else
        built.Solution.append(Text(QT_TRANSLATE_NOOP("Exercises", "Das ergibt am Pixel die Farbe %1; wie das Programm zeichnet, ergibt sich %2."))
                                  .arg(ColourTriple(chosen->Sorted), ColourTriple(chosen->Final)));
    // The items as first shown: shuffled by the seed, never already right.
    std::vector<TItem> shown = right;
    while (idsOf(shown) == idsOf(right))
        std::shuffle(shown.begin(), shown.end(), random);
    QString list;
    for (const TItem& item : shown)
        list += QStringLiteral("<li data-item=\"%1\"><span class=\"item\">%2</span> "
                               "<span class=\"moves\"><button type=\"button\" class=\"up\" aria-label=\"%3\">\u2191</button>"
                               "<button type=\"button\" class=\"down\" aria-label=\"%4\">\u2193</button></span></li>\n")
                    .arg(item.Id, Escaped(item.Label),
                         Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "nach oben: %1")).arg(item.Label)),
                         Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "nach unten: %1")).arg(item.Label)));
    built.Body = SceneHtml(view.Options.View, view.Arguments) +
                 QStringLiteral("<p>%1</p>\n<ol class=\"recipe\">\n%2</ol>\n")
                     .arg(Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "Diese Schritte zeichnen die Szene am Pixel (%1, %2). "
                                                                      "Bringen Sie sie mit den Pfeilkn\u00f6pfen in die richtige "
                                                                      "Reihenfolge."))
                                          .arg(chosen->X)
                                          .arg(chosen->Y) +
                                      QStringLiteral(" ") +
                                      Text(QT_TRANSLATE_NOOP("Exercises", "Das Programm zeichnet jedes Bild mit diesen Schritten, "
                                                                          "eins nach dem anderen: Was am Ende eines Bildes gilt, "
                                                                          "gilt am Anfang des n\u00e4chsten."))),
                          list);
    return built;
}

// oit: places where the rectangles lie over each other in different orders, marked on the
// method's picture and on the exact answer; the answer is the place where the two lie farthest
// apart, as the pictures' own bytes say.
struct TCrossing
{
    QString Value;  // the parts there from front to back, by their ids: no two places share one
    int X = 0, Y = 0;
    int Layers = 0;
    int Difference = 0;  // the method's picture against the exact answer, largest channel, in 255ths
};

// What an exercise shows of a picture of the planes: the part where something is drawn, enlarged
// by a whole factor as far as the picture's own size allows, so that each marked place is large.
struct TShownPart
{
    QRect Kept;
    int Zoom = 1;
};

TShownPart ShownPart(const QImage& exact, QRgb background, double scale)
{
    const QRect drawn = DrawnBounds(exact, background);
    TShownPart part{drawn.isEmpty() ? exact.rect() : CropAround(drawn, exact.size(), scale), 1};
    part.Zoom = std::clamp(std::min(exact.width() / part.Kept.width(), exact.height() / part.Kept.height()), 1, 3);
    return part;
}

// The width each of the two pictures gets where a phone shows them side by side, 400 pixels wide.
constexpr int PhoneColumn = 150;

// The letters' pixel size on a picture of this width: readable, 12 pixels at least, where a phone
// shows it PhoneColumn wide.
int LetterPixels(int width, double scale)
{
    return std::max(static_cast<int>(std::lround(22 * scale)), (12 * width + PhoneColumn - 1) / PhoneColumn);
}

// A marker ring around each crossing's pixel, which stays visible in the ring's middle, and its
// letter beside it on white, on the part shown.
QImage Marked(const QImage& picture, const TShownPart& part, const std::vector<TCrossing>& crossings, double scale)
{
    QImage marked = picture.copy(part.Kept).convertToFormat(QImage::Format_RGB32);
    marked = marked.scaled(marked.size() * part.Zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(&marked);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = 6.0 * scale + part.Zoom;
    QFont font = ControlFont(LetterPixels(marked.width(), scale));
    font.setBold(true);
    painter.setFont(font);
    const QSizeF label(painter.fontMetrics().horizontalAdvance(QLatin1Char('W')) + 6 * scale, painter.fontMetrics().height() + 2 * scale);
    for (std::size_t k = 0; k < crossings.size(); ++k) {
        const QPointF centre((crossings[k].X - part.Kept.x() + 0.5) * part.Zoom, (crossings[k].Y - part.Kept.y() + 0.5) * part.Zoom);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 3.0 * scale));
        painter.drawEllipse(centre, radius, radius);
        painter.setPen(QPen(Qt::black, 1.5 * scale));
        painter.drawEllipse(centre, radius, radius);
        const QString letter(QChar('A' + static_cast<int>(k)));
        const QRectF box(centre + QPointF(radius + 2 * scale, -radius - label.height()), label);
        painter.fillRect(box, Qt::white);
        painter.setPen(QPen(Qt::black, 1.0));
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, letter);
    }
    return marked;
}

std::optional<TBuilt> OitExercise(TOffscreenRenderer& renderer, const TExerciseView& view, std::mt19937& random,
                                  const std::vector<QJsonValue>& taken, const TLessonWriter& write, const QString& id)
{
    const TFrameHistory& frame = view.Frame;
    const TSnapshotView& shown = view.Options.View;
    const QImage method = view.Picture.convertToFormat(QImage::Format_RGB32);
    const QImage exact = ExactPicture(renderer, shown, &frame).convertToFormat(QImage::Format_RGB32);
    StopIfSignalled();

    // Each pixel's parts from front to back, as the exact answer orders them: the places.
    struct TPlace
    {
        QString Value;
        int Layers = 0;
        std::vector<QPoint> Inside;  // its pixels well inside it
    };
    std::vector<TPlace> found;
    std::vector<int> placeOf(static_cast<std::size_t>(frame.Width) * frame.Height, -1);
    frame.ForEach([&](const TPixelHistory& history) {
        const std::vector<std::size_t> order = SortedOrder(history);
        if (order.size() < 2 || history.Truncated)
            return;
        QStringList parts;
        for (auto place = order.rbegin(); place != order.rend(); ++place)
            parts << QString::fromLatin1(DrawStepRow(history.Fragments[*place].Step).Id);
        const QString value = parts.join('>');
        auto known = std::find_if(found.begin(), found.end(), [&](const TPlace& place) { return place.Value == value; });
        if (known == found.end())
            known = found.insert(found.end(), {value, static_cast<int>(order.size()), {}});
        placeOf[static_cast<std::size_t>(history.Y) * frame.Width + history.X] = static_cast<int>(known - found.begin());
    });
    // A marker's pixel lies well inside its place, so that the ring around it shows that place alone.
    const int inside = static_cast<int>(std::lround(8 * shown.Scale));
    for (int y = inside; y < frame.Height - inside; ++y)
        for (int x = inside; x < frame.Width - inside; ++x) {
            const int place = placeOf[static_cast<std::size_t>(y) * frame.Width + x];
            if (place < 0)
                continue;
            bool alone = true;
            for (int dy = -inside; dy <= inside && alone; dy += inside)
                for (int dx = -inside; dx <= inside && alone; dx += inside)
                    alone = placeOf[static_cast<std::size_t>(y + dy) * frame.Width + x + dx] == place;
            if (alone)
                found[static_cast<std::size_t>(place)].Inside.emplace_back(x, y);
        }
    std::vector<TCrossing> places;
    for (const TPlace& place : found) {
        if (place.Inside.empty())
            continue;
        const QPoint pixel = place.Inside[random() % place.Inside.size()];
        places.push_back({place.Value, pixel.x(), pixel.y(), place.Layers, PixelDifference(method.pixel(pixel), exact.pixel(pixel))});
    }
    if (places.size() < 3)
        return std::nullopt;
    // Four places (or three) of which one is plainly the worst, a step anyone sees, and not a
    // place that an exercise of the kind before has as its answer.
    const std::size_t shownPlaces = std::min<std::size_t>(4, places.size());
    std::optional<std::vector<TCrossing>> chosen;
    for (int attempt = 0; attempt < 400 && !chosen; ++attempt) {
        std::shuffle(places.begin(), places.end(), random);
        std::vector<TCrossing> some(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(shownPlaces));
        std::vector<int> differences;
        for (const TCrossing& crossing : some)
            differences.push_back(crossing.Difference);
        std::sort(differences.rbegin(), differences.rend());
        const auto worst = std::max_element(some.begin(), some.end(),
                                            [](const TCrossing& a, const TCrossing& b) { return a.Difference < b.Difference; });
        if (differences[0] < 8 || differences[0] - differences[1] < 4 ||
            std::find(taken.begin(), taken.end(), QJsonValue(worst->Value)) != taken.end())
            continue;
        chosen = some;
    }
    if (!chosen)
        return std::nullopt;
    const std::vector<TCrossing>& crossings = *chosen;
    const auto by = [&](auto measure) {
        return std::max_element(crossings.begin(), crossings.end(),
                                [&](const TCrossing& a, const TCrossing& b) { return measure(a) < measure(b); });
    };
    const auto worst = by([](const TCrossing& c) { return c.Difference; });
    const auto least = by([](const TCrossing& c) { return -c.Difference; });
    const auto mostLayers = by([](const TCrossing& c) { return c.Layers; });
    TBuilt built;
    built.Answer = worst->Value;
    std::vector<TSlipAnswer> slips{{TSlip::Least, least->Value, {}}};
    // A slip only where it is one: the most layers at a place of their own.
    const auto layersThere = std::count_if(crossings.begin(), crossings.end(),
                                           [&](const TCrossing& c) { return c.Layers == mostLayers->Layers; });
    if (layersThere == 1)
        slips.push_back({TSlip::MostLayers, mostLayers->Value, {}});
    built.Slips = SlipsJson(slips, built.Answer, SameValue);

    const TOitSetup& oit = shown.Blend.Oit;
    const TOitMethod kind = shown.Blend.Sorted ? TOitMethod::Sorted : oit.Method;
    // Every exercise of the kind names its method in words; its --oit word is the teachers'.
    const QString word = MethodName(shown.Blend);
    QString rule;
    for (const TOitHintRow& row : OitHintRows)
        if (row.Method == kind)
            rule = Text(row.Hint).replace(QStringLiteral("%1"), QString::number(oit.Number));
    const auto letter = [&](const TCrossing& crossing) { return QString(QChar('A' + static_cast<int>(&crossing - crossings.data()))); };
    QString choices;
    QJsonArray data;
    for (const TCrossing& crossing : crossings) {
        const TPixelHistory history = frame.At(crossing.X, crossing.Y);
        QStringList parts;
        const std::vector<std::size_t> order = SortedOrder(history);
        for (auto place = order.rbegin(); place != order.rend(); ++place)
            parts << Text(QT_TRANSLATE_NOOP("Exercises", "%1 (Alpha %2)"))
                         .arg(FragmentStepName(history.Fragments[*place]), AlphaText(history.Fragments[*place].Alpha));
        choices += QStringLiteral("<li><label><input type=\"radio\" name=\"crossing\" value=\"%1\"> %2</label></li>\n")
                       .arg(crossing.Value,
                            Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "%1: von vorn nach hinten %2"))
                                        .arg(letter(crossing), parts.join(QStringLiteral(", ")))));
        const QRgb mine = method.pixel(crossing.X, crossing.Y);
        const QRgb right = exact.pixel(crossing.X, crossing.Y);
        built.Solution.append(Text(QT_TRANSLATE_NOOP("Exercises", "%1 (%2, %3): %4 gibt %5, exakt ist %6: %7/255 daneben"))
                                  .arg(letter(crossing))
                                  .arg(crossing.X)
                                  .arg(crossing.Y)
                                  .arg(word, ColourTriple({qRed(mine), qGreen(mine), qBlue(mine)}),
                                       ColourTriple({qRed(right), qGreen(right), qBlue(right)}))
                                  .arg(crossing.Difference));
        data.append(QJsonObject{{QStringLiteral("value"), crossing.Value},
                                {QStringLiteral("letter"), letter(crossing)},
                                {QStringLiteral("pixel"), QJsonArray{crossing.X, crossing.Y}},
                                {QStringLiteral("method"), QJsonArray{qRed(mine), qGreen(mine), qBlue(mine)}},
                                {QStringLiteral("exact"), QJsonArray{qRed(right), qGreen(right), qBlue(right)}},
                                {QStringLiteral("difference"), crossing.Difference}});
    }
    built.Solution.append(Text(QT_TRANSLATE_NOOP("Exercises", "Am weitesten daneben liegt die Methode bei %1."))
                              .arg(letter(*worst)));
    // How the method takes the fragments of that pixel, as the tool's history tells it.
    const QString told = OitExplanationText(frame.At(worst->X, worst->Y), oit, shown.Projection != QLatin1String("parallel"));
    // Sorting whole parts has no account of its own at a pixel: the places' colours are its story.
    if (!told.isEmpty())
        built.Solution.append(Text(QT_TRANSLATE_NOOP("Exercises", "So nimmt die Methode bei %1, Pixel (%2, %3), die Fragmente:"))
                                  .arg(letter(*worst))
                                  .arg(worst->X)
                                  .arg(worst->Y));
    // The account's first line names the method with its paper and --oit word, which the line
    // before says in the page's words.
    const QStringList account = told.split('\n', Qt::SkipEmptyParts);
    for (qsizetype line = 1; line < account.size(); ++line)
        built.Solution.append(account[line].trimmed());
    built.Extra = QJsonObject{{QStringLiteral("crossings"), data}};

    const QString methodFile = QStringLiteral("exercises/%1-method.png").arg(id);
    const QString exactFile = QStringLiteral("exercises/%1-exact.png").arg(id);
    const TShownPart part = ShownPart(exact, BackgroundColour(renderer), shown.Scale);
    const QImage markedMethod = Marked(method, part, crossings, shown.Scale);
    write(methodFile, EncodedPicture(markedMethod, TStillFormat::Png));
    write(exactFile, EncodedPicture(Marked(exact, part, crossings, shown.Scale), TStillFormat::Png));
    const auto figure = [&](const QString& file, const QString& caption) {
        return QStringLiteral("<figure><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\" data-label-px=\"%5\">\n<figcaption>%4</figcaption></figure>\n")
            .arg(file)
            .arg(markedMethod.width())
            .arg(markedMethod.height())
            .arg(Escaped(caption))
            .arg(LetterPixels(markedMethod.width(), shown.Scale));
    };
    // The student predicts from the method's rule and the layers at each mark; the pictures, which
    // would show the answer at a glance, come with the verdict.
    built.Body = SceneHtml(view.Options.View, view.Arguments) +
                 QStringLiteral("<p class=\"method-rule\">%1</p>\n<p>%2</p>\n<ul class=\"choices\">\n%3</ul>\n")
                     .arg(Escaped(rule),
                          Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "An jeder Marke liegen die Rechtecke anders "
                                                                      "\u00fcbereinander. Hintergrund %1. Sagen Sie aus der Regel "
                                                                      "der Methode voraus, wo sie am meisten danebenliegt: Die "
                                                                      "Bilder kommen, sobald Sie gepr\u00fcft haben."))
                                      .arg(ColourTriple(frame.At(worst->X, worst->Y).Clear))),
                          choices);
    built.After = QStringLiteral("<div class=\"reveal\" hidden><div class=\"compare\">\n%1%2</div></div>\n")
                      .arg(figure(methodFile, Text(QT_TRANSLATE_NOOP("Exercises", "Gezeichnet: %1, die Marken A bis %2"))
                                                  .arg(word, letter(crossings.back()))),
                           figure(exactFile, Text(QT_TRANSLATE_NOOP("Exercises", "Die exakte Antwort, jedes Pixel nach Tiefe "
                                                                                 "sortiert, mit denselben Marken"))));
    return built;
}

QString FormHtml(const TLessonExercise& exercise, int number, const QString& body, const QString& after)
{
    const TKindRow& kind = KindRow(exercise.Kind);
    return Filled(QStringLiteral("<form class=\"exercise\" id=\"exercise-{{id}}\" data-id=\"{{id}}\" data-kind=\"{{kind}}\" novalidate>\n"
                                 "<fieldset><legend>{{legend}}</legend>\n{{body}}"
                                 "<p class=\"actions\"><button type=\"submit\">{{check}}</button> "
                                 "<button type=\"button\" class=\"show-solution\">{{show}}</button></p>\n"
                                 "<div class=\"verdict\" role=\"status\"></div>\n{{after}}"
                                 "<div class=\"solution\" hidden></div>\n</fieldset></form>\n"),
                  {{"id", exercise.Id},
                   {"kind", QString::fromLatin1(kind.Word)},
                   {"legend", Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "Aufgabe %1: %2")).arg(number).arg(Text(kind.Question)))},
                   {"body", body},
                   {"check", Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "Pr\u00fcfen")))},
                   {"show", Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "L\u00f6sung zeigen")))},
                   {"after", after}});
}

} // namespace

std::mt19937 ExerciseRandom(std::uint32_t seed, std::size_t exercise)
{
    // Both whole, so that no two seeds share a stream.
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(exercise)};
    return std::mt19937(sequence);
}

std::vector<TLessonExercise> MakeExercises(TOffscreenRenderer& renderer, const TSnapshotOptions& options,
                                           const TLessonWriter& write)
{
    std::vector<TLessonExercise> exercises;
    std::vector<QJsonValue> taken[std::size(KindRows)];
    std::vector<QString> stepsTaken;
    int numbers[std::size(KindRows)] = {};
    for (std::size_t row = 0; row < std::size(ExerciseRows); ++row) {
        const TExerciseRow& exercise = ExerciseRows[row];
        std::mt19937 random = ExerciseRandom(options.Run.Seed, row);
        QString viewOptions = QString::fromLatin1(exercise.View);
        if (viewOptions.contains(QStringLiteral("%1")))
            viewOptions = viewOptions.arg(3 + random() % 2);
        const auto kind = static_cast<std::size_t>(exercise.Kind);
        const QString id = QStringLiteral("%1-%2").arg(QString::fromLatin1(KindRows[kind].Word)).arg(++numbers[kind]);
        const TExerciseView view = RenderView(renderer, options, viewOptions);
        std::optional<TBuilt> built;
        QString steps;
        switch (exercise.Kind) {
        case TExerciseKind::Colour: built = ColourExercise(view, nullptr, random, taken[kind]); break;
        case TExerciseKind::Depth: built = DepthExercise(view, random, taken[kind]); break;
        case TExerciseKind::Order: built = OrderExercise(view, random, taken[kind]); break;
        case TExerciseKind::DepthWrite: {
            const TExerciseView on =
                RenderView(renderer, options, viewOptions.remove(QStringLiteral(" --depth-write off")));
            built = ColourExercise(view, &on, random, taken[kind]);
            break;
        }
        case TExerciseKind::Recipe: built = RecipeExercise(view, random, stepsTaken, steps); break;
        case TExerciseKind::Oit: built = OitExercise(renderer, view, random, taken[kind], write, id); break;
        }
        // A picture too small to hold such a pixel goes without this exercise.
        if (!built) {
            --numbers[kind];
            continue;
        }
        taken[kind].push_back(built->Answer);
        if (!steps.isEmpty())
            stepsTaken.push_back(steps);
        TLessonExercise made{exercise.Kind, id, QString::fromLatin1(exercise.Chapter), {}, {}};
        made.Html = FormHtml(made, numbers[kind], built->Body, built->After);
        made.Data = QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("kind"), QString::fromLatin1(KindRows[kind].Word)},
            {QStringLiteral("view"), QJsonArray::fromStringList(view.Arguments)},
            {QStringLiteral("answer"), built->Answer},
            {QStringLiteral("slips"), built->Slips},
            {QStringLiteral("hints"), built->Hints.isEmpty() ? QJsonArray{Text(KindRows[kind].FirstHint), Text(KindRows[kind].SecondHint)}
                                                             : QJsonArray::fromStringList(built->Hints)},
            {QStringLiteral("solution"), built->Solution},
        };
        for (auto extra = built->Extra.begin(); extra != built->Extra.end(); ++extra)
            made.Data.insert(extra.key(), extra.value());
        exercises.push_back(made);
        StopIfSignalled();
    }
    return exercises;
}

QJsonObject ExerciseTexts()
{
    return {
        {QStringLiteral("exerciseRight"), Text(QT_TRANSLATE_NOOP("Exercises", "Richtig."))},
        {QStringLiteral("exerciseWrong"), Text(QT_TRANSLATE_NOOP("Exercises", "Noch nicht richtig."))},
        {QStringLiteral("exerciseInvalid"), Text(QT_TRANSLATE_NOOP("Exercises", "Bitte drei ganze Zahlen ab 0 eingeben."))},
        {QStringLiteral("exerciseNothing"), Text(QT_TRANSLATE_NOOP("Exercises", "Bitte eine Antwort w\u00e4hlen."))},
        {QStringLiteral("exerciseShown"),
         Text(QT_TRANSLATE_NOOP("Exercises", "Die L\u00f6sung ist gezeigt; diese Aufgabe z\u00e4hlt nicht als gel\u00f6st."))},
        {QStringLiteral("exerciseShownEarned"),
         Text(QT_TRANSLATE_NOOP("Exercises", "Die L\u00f6sung ist gezeigt; gel\u00f6st hatten Sie die Aufgabe schon vorher, "
                                             "sie z\u00e4hlt."))},
        {QStringLiteral("exerciseSolution"), Text(QT_TRANSLATE_NOOP("Exercises", "L\u00f6sung:"))},
        {QStringLiteral("exerciseMoved"), Text(QT_TRANSLATE_NOOP("Exercises", "%1 ist jetzt an Stelle %2."))},
        // A chosen drawing order, recomputed by the page: what it gives, and what it does differently.
        {QStringLiteral("exerciseOrderGives"), Text(QT_TRANSLATE_NOOP("Exercises", "%1 ergibt %2, nicht %3."))},
        {QStringLiteral("exerciseOrderReversed"),
         Text(QT_TRANSLATE_NOOP("Exercises", "Das ist die umgekehrte Reihenfolge. Gemischt wird in der Reihenfolge des "
                                             "Zeichnens: Jedes Fragment mischt sich \u00fcber das, was vor ihm gezeichnet wurde."))},
        {QStringLiteral("exerciseOrderLast"),
         Text(QT_TRANSLATE_NOOP("Exercises", "Zuletzt kommt bei Ihnen %1. Das zuletzt gezeichnete Fragment z\u00e4hlt am meisten: "
                                             "Seine Farbe geht mit seinem Alpha ganz ein, die fr\u00fcheren nur mit dem, was es "
                                             "\u00fcbrig l\u00e4sst. Welches Fragment pr\u00e4gt %2 am st\u00e4rksten?"))},
        {QStringLiteral("exerciseOrderTail"),
         Text(QT_TRANSLATE_NOOP("Exercises", "Das Ende, %1, stimmt; anders stehen die Fragmente davor. Von ihnen z\u00e4hlt das "
                                             "sp\u00e4tere mehr, das fr\u00fchere nur mit dem, was die sp\u00e4teren \u00fcbrig lassen."))},
        {QStringLiteral("exerciseOrderFormula"),
         Text(QT_TRANSLATE_NOOP("Exercises", "Gemischt wird %1: Rechnen Sie Ihre Reihenfolge Fragment f\u00fcr Fragment nach."))},
        {QStringLiteral("exerciseOrderStrong"), Text(QT_TRANSLATE_NOOP("Exercises", "Zu stark ist %1."))},
        {QStringLiteral("exerciseOrderWeak"), Text(QT_TRANSLATE_NOOP("Exercises", "Zu schwach ist %1."))},
        {QStringLiteral("exerciseRed"), Text(QT_TRANSLATE_NOOP("Exercises", "Rot"))},
        {QStringLiteral("exerciseGreen"), Text(QT_TRANSLATE_NOOP("Exercises", "Gr\u00fcn"))},
        {QStringLiteral("exerciseBlue"), Text(QT_TRANSLATE_NOOP("Exercises", "Blau"))},
        // The rules a recipe's order keeps, in the order the page checks them; each names the
        // student's own steps.
        {QStringLiteral("exerciseRuleAfterClear"),
         Text(QT_TRANSLATE_NOOP("Exercises", "\u201e%1\u201c steht vor \u201e%2\u201c: glClear l\u00f6scht wieder, was davor "
                                             "gezeichnet wurde. Zuerst wird gel\u00f6scht."))},
        {QStringLiteral("exerciseRuleClearMask"),
         Text(QT_TRANSLATE_NOOP("Exercises", "\u201e%1\u201c kommt, w\u00e4hrend Tiefe schreiben aus ist: Zuletzt galt "
                                             "\u201e%2\u201c%3. glClear beachtet die Tiefenmaske und lie\u00dfe den "
                                             "Tiefenpuffer ungel\u00f6scht; beim L\u00f6schen muss glDepthMask(GL_TRUE) gelten."))},
        {QStringLiteral("exerciseRuleFrameBefore"), Text(QT_TRANSLATE_NOOP("Exercises", ", am Ende des Bildes davor"))},
        {QStringLiteral("exerciseRuleOpaqueWrites"),
         Text(QT_TRANSLATE_NOOP("Exercises", "\u201e%1\u201c kommt, w\u00e4hrend Tiefe schreiben aus ist (\u201e%2\u201c%3): "
                                             "Opake Teile zeichnet man mit Tiefentest und Tiefe schreiben, damit verworfen wird, "
                                             "was dahinter liegt."))},
        {QStringLiteral("exerciseRuleOpaqueFirst"),
         Text(QT_TRANSLATE_NOOP("Exercises", "\u201e%1\u201c kommt nach \u201e%2\u201c: Erst alles Opake, dann die "
                                             "transparenten Teile, denn ein transparenter Teil mischt sich mit dem, was schon da "
                                             "ist."))},
        {QStringLiteral("exerciseRuleTransparentWrites"),
         Text(QT_TRANSLATE_NOOP("Exercises", "\u201e%1\u201c kommt, w\u00e4hrend Tiefe schreiben an ist (\u201e%2\u201c%3): "
                                             "Vor den transparenten Teilen kommt glDepthMask(GL_FALSE), sonst verdeckt ein "
                                             "transparenter Teil, was sp\u00e4ter dahinter gezeichnet wird."))},
        {QStringLiteral("exerciseRuleBackToFront"),
         Text(QT_TRANSLATE_NOOP("Exercises", "\u201e%1\u201c kommt vor \u201e%2\u201c, liegt aber n\u00e4her (Tiefe %3 gegen "
                                             "%4): Die transparenten Teile kommen von hinten nach vorn, das fernste zuerst."))},
    };
}

QByteArray ExercisesScript(const std::vector<TLessonExercise>& exercises)
{
    QJsonArray data;
    for (const TLessonExercise& exercise : exercises)
        data.append(exercise.Data);
    return "MorventaExercises.add(" + QJsonDocument(data).toJson(QJsonDocument::Compact) + ");\n";
}

QString TeachersHtml(const QStringList& arguments)
{
    return Filled(QStringLiteral("<details class=\"teachers\"><summary>{{summary}}</summary>\n<p>{{how}} <code>morventa-snapshot {{command}}</code></p></details>\n"),
                  {{"summary", Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "F\u00fcr Lehrkr\u00e4fte")))},
                   {"how", Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "So zeichnet das Programm dieses Bild:")))},
                   {"command", Escaped(arguments.join(' '))}});
}

QString MethodName(const TBlendSetup& blend)
{
    const int number = blend.Oit.Number;
    if (blend.Sorted)
        return Text(QT_TRANSLATE_NOOP("Exercises", "nach ganzen Teilen sortiert"));
    switch (blend.Oit.Method) {
    case TOitMethod::Drawn: break;
    case TOitMethod::Sorted: return Text(QT_TRANSLATE_NOOP("Exercises", "nach ganzen Teilen sortiert"));
    case TOitMethod::Peel:
        return number == 1 ? Text(QT_TRANSLATE_NOOP("Exercises", "Tiefensch\u00e4len mit einem Durchgang"))
                           : Text(QT_TRANSLATE_NOOP("Exercises", "Tiefensch\u00e4len mit %1 Durchg\u00e4ngen")).arg(number);
    case TOitMethod::DualPeel:
        return number == 1 ? Text(QT_TRANSLATE_NOOP("Exercises", "doppeltes Tiefensch\u00e4len mit einem Durchgang"))
                           : Text(QT_TRANSLATE_NOOP("Exercises", "doppeltes Tiefensch\u00e4len mit %1 Durchg\u00e4ngen")).arg(number);
    case TOitMethod::Weighted: return Text(QT_TRANSLATE_NOOP("Exercises", "gewichtetes Mischen"));
    case TOitMethod::Lists:
        return Text(QT_TRANSLATE_NOOP("Exercises", "Fragmentlisten mit h\u00f6chstens %1 Fragmenten je Pixel")).arg(number);
    case TOitMethod::Exact: return Text(QT_TRANSLATE_NOOP("Exercises", "exakt, jedes Pixel nach Tiefe sortiert"));
    }
    return Text(QT_TRANSLATE_NOOP("Exercises", "wie gezeichnet"));
}

QString SceneWords(const TSnapshotView& view)
{
    QString example = view.Example;
    for (const TChoice& choice : ExampleChoices)
        if (Utf8(choice.Word) == view.Example)
            example = ChoiceLabel(choice);
    QStringList parts{Text(QT_TRANSLATE_NOOP("Exercises", "%1, Wert1 bis Wert3 = %2, %3, %4"))
                          .arg(example)
                          .arg(view.Value1)
                          .arg(view.Value2)
                          .arg(view.Value3)};
    const QString angle = LanguageLocale().toString(view.Angle);
    if (view.Angle != 0.0F && view.Motion == QLatin1String("all"))
        parts << Text(QT_TRANSLATE_NOOP("Exercises", "um %1 Grad um alle drei Achsen gedreht")).arg(angle);
    else if (view.Angle != 0.0F)
        parts << Text(QT_TRANSLATE_NOOP("Exercises", "um %1 Grad um die %2-Achse gedreht")).arg(angle, view.Motion);
    if (const QString calls = BlendCalls(view.Blend); !calls.isEmpty())
        parts << Text(QT_TRANSLATE_NOOP("Exercises", "gemischt mit %1")).arg(calls);
    if (!view.Blend.DepthWrite)
        parts << Text(QT_TRANSLATE_NOOP("Exercises", "die transparenten Teile schreiben keine Tiefe"));
    if (view.Blend.Sorted || view.Blend.Oit.Method != TOitMethod::Drawn)
        parts << Text(QT_TRANSLATE_NOOP("Exercises", "gezeichnet: %1")).arg(MethodName(view.Blend));
    if (view.Blend.Srgb)
        parts << Text(QT_TRANSLATE_NOOP("Exercises", "in linearem Licht gemischt"));
    return parts.join(QStringLiteral("; "));
}

QString SceneHtml(const TSnapshotView& view, const QStringList& arguments)
{
    return Filled(QStringLiteral("<p class=\"exercise-view\">{{said}} {{scene}}</p>\n{{teachers}}"),
                  {{"said", Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "Die Szene:")))},
                   {"scene", Escaped(SceneWords(view))},
                   {"teachers", TeachersHtml(arguments)}});
}
