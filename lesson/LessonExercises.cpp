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
// known slip; German, translated in the context "Exercises".
struct TKindRow
{
    TExerciseKind Kind;
    const char* Word;
    const char* Question;
    const char* FirstHint;
    const char* SecondHint;
};

const TKindRow KindRows[] = {
    {TExerciseKind::Colour, "colour", QT_TRANSLATE_NOOP("Exercises", "Welche Farbe hat dieses Pixel?"),
     QT_TRANSLATE_NOOP("Exercises", "Gehen Sie die Fragmente in ihrer Reihenfolge durch: Besteht es den Tiefentest? Wird es "
                                    "gemischt? Dann rechnen Sie jeden Kanal einzeln."),
     QT_TRANSLATE_NOOP("Exercises", "Gemischt wird neu = Alpha \u00b7 Fragment + (1 \u2212 Alpha) \u00b7 vorher, f\u00fcr Rot, "
                                    "Gr\u00fcn und Blau; vorher ist die Farbe nach dem Fragment davor, am Anfang der "
                                    "Hintergrund.")},
    {TExerciseKind::Depth, "depth", QT_TRANSLATE_NOOP("Exercises", "Welche Fragmente bestehen den Tiefentest?"),
     QT_TRANSLATE_NOOP("Exercises", "Tiefe 0 ist ganz nah, 1 ganz fern. Der Tiefenpuffer beginnt bei 1; ein Fragment "
                                    "besteht, wenn es n\u00e4her ist als das, was dort schon steht."),
     QT_TRANSLATE_NOOP("Exercises", "Schreiben Sie neben jedes Fragment, welche Tiefe vor ihm im Tiefenpuffer steht. "
                                    "Ein bestandenes Fragment schreibt seine Tiefe hinein, wenn sein Schritt Tiefe "
                                    "schreibt.")},
    {TExerciseKind::Order, "order", QT_TRANSLATE_NOOP("Exercises", "Welche Reihenfolge ergibt diese Farbe?"),
     QT_TRANSLATE_NOOP("Exercises", "Das zuletzt gezeichnete Fragment z\u00e4hlt am meisten: Seine Farbe geht mit seinem "
                                    "Alpha ganz ein, die fr\u00fcheren nur noch mit dem, was es \u00fcbrig l\u00e4sst."),
     QT_TRANSLATE_NOOP("Exercises", "Rechnen Sie f\u00fcr eine Reihenfolge die Farbe aus und vergleichen Sie: Welcher Kanal "
                                    "ist zu stark, welcher zu schwach?")},
    {TExerciseKind::DepthWrite, "depth-write",
     QT_TRANSLATE_NOOP("Exercises", "Welche Farbe hat dieses Pixel, wenn die transparenten Teile keine Tiefe schreiben?"),
     QT_TRANSLATE_NOOP("Exercises", "Ohne Tiefe schreiben bleibt im Tiefenpuffer die Tiefe des letzten opaken Fragments "
                                    "stehen: Jedes transparente Fragment davor besteht, auch wenn es hinter einem "
                                    "anderen transparenten liegt."),
     QT_TRANSLATE_NOOP("Exercises", "Bestimmen Sie zuerst, welche Fragmente den Tiefentest bestehen, und mischen Sie dann "
                                    "nur diese, in ihrer Reihenfolge.")},
    {TExerciseKind::Recipe, "recipe",
     QT_TRANSLATE_NOOP("Exercises", "In welcher Reihenfolge zeichnet man diese Szene richtig?"),
     QT_TRANSLATE_NOOP("Exercises", "Erst alles Opake, mit Tiefentest und Tiefe schreiben; dann die transparenten Teile."),
     QT_TRANSLATE_NOOP("Exercises", "Die transparenten Teile schreiben keine Tiefe und kommen von hinten nach vorn: das "
                                    "fernste zuerst, das n\u00e4chste zuletzt.")},
    // The first hint of this kind is the method's own (OitHintRows); this pair is the general one.
    {TExerciseKind::Oit, "oit",
     QT_TRANSLATE_NOOP("Exercises", "An welcher Marke weicht die Methode am meisten von der exakten Antwort ab?"),
     QT_TRANSLATE_NOOP("Exercises", "Schauen Sie an jeder Marke, welche Rechtecke dort von vorn nach hinten liegen, und "
                                    "fragen Sie, was die Methode mit ihnen macht."),
     QT_TRANSLATE_NOOP("Exercises", "\u00dcberlegen Sie an jeder Marke, welche Schicht die Methode falsch nimmt (sie fehlt, "
                                    "kommt zu sp\u00e4t oder z\u00e4hlt zu viel) und wie viel davon durch die Schichten davor zu "
                                    "sehen w\u00e4re: das Produkt der (1 \u2212 Alpha) davor. Je mehr man davon s\u00e4he, "
                                    "desto weiter liegt die Methode daneben.")},
};

// What each method does wrong, as the first hint of its exercise; German, in the context "Exercises".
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
                   OpaqueLast, FrontToBack, Unsorted, Least, MostLayers };

struct TSlipRow
{
    TSlip Slip;
    const char* Word;
    const char* Hint;  // German, translated in the context "Exercises"
};

const TSlipRow SlipRows[] = {
    {TSlip::Discarded, "discarded",
     QT_TRANSLATE_NOOP("Exercises", "Sie haben ein Fragment gemischt, das den Tiefentest nicht besteht. Es wird "
                                    "verworfen und \u00e4ndert die Farbe nicht.")},
    {TSlip::OtherOrder, "other-order",
     QT_TRANSLATE_NOOP("Exercises", "Das ergibt die andere Reihenfolge. Die Fragmente mischen sich in der Reihenfolge, "
                                    "in der sie gezeichnet werden, nicht von hinten nach vorn.")},
    {TSlip::NoClamp, "no-clamp",
     QT_TRANSLATE_NOOP("Exercises", "Eine Summe \u00fcber 255 bleibt bei 255 stehen: Mehr fasst ein Byte nicht.")},
    {TSlip::Replaced, "replaced",
     QT_TRANSLATE_NOOP("Exercises", "Das ist die Farbe des letzten Fragments allein. Mit Alpha unter 1 deckt es nicht: "
                                    "Es mischt sich mit der Farbe davor.")},
    {TSlip::SwappedAlpha, "swapped-alpha",
     QT_TRANSLATE_NOOP("Exercises", "Alpha gehört zum Fragment: neu = Alpha · Fragment + (1 − Alpha) · "
                                    "vorher, nicht umgekehrt.")},
    {TSlip::DepthWriteOn, "depth-write-on",
     QT_TRANSLATE_NOOP("Exercises", "So w\u00e4re es mit Tiefe schreiben an. Hier schreiben die transparenten Teile keine "
                                    "Tiefe: Ein sp\u00e4teres Fragment dahinter wird nicht verworfen.")},
    {TSlip::Nearest, "nearest",
     QT_TRANSLATE_NOOP("Exercises", "Nicht nur das n\u00e4chste Fragment besteht: Jedes, das n\u00e4her ist als alles vor "
                                    "ihm Gezeichnete, besteht, auch wenn sp\u00e4ter ein n\u00e4heres kommt.")},
    {TSlip::FarNear, "far-near",
     QT_TRANSLATE_NOOP("Exercises", "Umgekehrt: Tiefe 0 ist nah, 1 ist fern. Ein Fragment besteht, wenn seine Tiefe "
                                    "kleiner ist als die im Tiefenpuffer.")},
    {TSlip::AllPass, "all-pass",
     QT_TRANSLATE_NOOP("Exercises", "Der Tiefentest ist an: Ein Fragment hinter dem, was dort schon gezeichnet ist, wird "
                                    "verworfen.")},
    {TSlip::OpaqueLast, "opaque-last",
     QT_TRANSLATE_NOOP("Exercises", "Das Opake kommt zuerst: Ein transparenter Teil muss sich mit dem mischen, was hinter "
                                    "ihm liegt, und das muss dann schon da sein.")},
    {TSlip::FrontToBack, "front-to-back",
     QT_TRANSLATE_NOOP("Exercises", "Von vorn nach hinten ist verkehrt: Jeder transparente Teil mischt sich \u00fcber das, "
                                    "was hinter ihm liegt, also das fernste zuerst.")},
    {TSlip::Unsorted, "unsorted",
     QT_TRANSLATE_NOOP("Exercises", "Das ist die Reihenfolge, in der das Programm zeichnet. Richtig wird es erst, wenn "
                                    "die transparenten Teile von hinten nach vorn sortiert sind.")},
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
                                {QStringLiteral("hint"), Text(SlipRow(slip.Slip).Hint)}});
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

// colour and depth-write: the pixel's colour, the fragments given without verdicts.
std::optional<TBuilt> ColourExercise(const TExerciseView& view, const TExerciseView* depthWriteOn, std::mt19937& random,
                                     const std::vector<QJsonValue>& taken)
{
    const TFrameHistory& frame = view.Frame;
    const auto slipsOf = [&](const TPixelHistory& history) {
        std::vector<TSlipAnswer> slips;
        if (depthWriteOn != nullptr)
            slips.push_back({TSlip::DepthWriteOn, ColourJson(depthWriteOn->Frame.At(history.X, history.Y).Final)});
        slips.push_back({TSlip::Discarded, ColourJson(Blended(history.Blend, history.Clear, Kept(history, true)))});
        slips.push_back({TSlip::OtherOrder, ColourJson(history.Sorted)});
        slips.push_back({TSlip::NoClamp, ColourJson(Unclamped(history))});
        const std::vector<const TFragment*> kept = Kept(history, false);
        if (!kept.empty())
            slips.push_back({TSlip::Replaced, ColourJson(kept.back()->Source)});
        // Alpha given to what was there, as if the factors were the other way round.
        if (history.Blend.Colour == TBlendFactors{} && !history.Blend.Srgb) {
            TRgb swapped = history.Clear;
            for (const TFragment* fragment : kept)
                swapped = fragment->Blended ? BlendStored(history.Blend, fragment->Source, 1.0 - UsedAlpha(fragment->Alpha), swapped)
                                            : fragment->Source;
            slips.push_back({TSlip::SwappedAlpha, ColourJson(swapped)});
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
        return std::vector<TSlipAnswer>{
            {TSlip::Nearest, PassesOf(history, [&](const TFragment& f) { return !tested(f) || &f == nearest; })},
            {TSlip::FarNear, FarNearPasses(frame, history)},
            {TSlip::AllPass, PassesOf(history, [](const TFragment&) { return true; })},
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
    std::vector<const TFragment*> reversed = Kept(*chosen, true);
    std::reverse(reversed.begin(), reversed.end());
    if (std::any_of(options.begin(), options.end(), [&](const TOption& option) { return option.Order == reversed; }))
        built.Slips = SlipsJson({{TSlip::OtherOrder, OrderWord(reversed)}}, built.Answer, SameValue);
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

// recipe: the steps of the pixel's scene in the order that draws it right: clear, the opaque parts,
// depth writes off, the transparent ones from back to front, depth writes on again.
std::optional<TBuilt> RecipeExercise(const TExerciseView& view, std::mt19937& random, const std::vector<QString>& stepsTaken, QString& steps)
{
    const TFrameHistory& frame = view.Frame;
    struct TItem
    {
        QString Id, Label;
    };
    const auto itemsOf = [&](const TPixelHistory& history, const std::vector<std::size_t>& order, bool opaqueLast) {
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
            if (IsTransparentPart(step.Blended, step.Alpha))
                transparent.push_back({item, Text(QT_TRANSLATE_NOOP("Exercises", "%1 zeichnen (transparent, Alpha %2, Tiefe %3)"))
                                                 .arg(name, AlphaText(step.Alpha), DepthNumber(DepthFraction(fragment)))});
            else
                opaque.push_back({item, Text(QT_TRANSLATE_NOOP("Exercises", "%1 zeichnen (opak)")).arg(name)});
        }
        std::vector<TItem> items{{QStringLiteral("clear"),
                                  Text(QT_TRANSLATE_NOOP("Exercises", "Farbe und Tiefe l\u00f6schen: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"))}};
        const TItem off{QStringLiteral("depth-write-off"), Text(QT_TRANSLATE_NOOP("Exercises", "Tiefe schreiben aus: glDepthMask(GL_FALSE)"))};
        const TItem on{QStringLiteral("depth-write-on"), Text(QT_TRANSLATE_NOOP("Exercises", "Tiefe schreiben wieder an: glDepthMask(GL_TRUE)"))};
        if (!opaqueLast)
            items.insert(items.end(), opaque.begin(), opaque.end());
        items.push_back(off);
        items.insert(items.end(), transparent.begin(), transparent.end());
        items.push_back(on);
        if (opaqueLast)
            items.insert(items.end(), opaque.begin(), opaque.end());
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
    const std::vector<std::size_t> sorted = SortedOrder(*chosen);
    const std::vector<TItem> right = itemsOf(*chosen, sorted, false);
    std::vector<std::size_t> drawn = sorted;
    std::sort(drawn.begin(), drawn.end());
    // Front to back: the opaque ones as before, the transparent ones reversed.
    std::vector<std::size_t> frontToBack;
    std::vector<std::size_t> transparentPlaces;
    for (const std::size_t place : sorted) {
        const TStepStart& step = StepOf(frame, chosen->Fragments[place]);
        (IsTransparentPart(step.Blended, step.Alpha) ? transparentPlaces : frontToBack).push_back(place);
    }
    frontToBack.insert(frontToBack.end(), transparentPlaces.rbegin(), transparentPlaces.rend());
    // Parts in the scene's plane lie equally deep: back to front keeps the order they are drawn in,
    // which the exercise then says, and reversing them is no slip of depth.
    const bool level = std::all_of(transparentPlaces.begin(), transparentPlaces.end(), [&](std::size_t place) {
        return DrawStepRow(chosen->Fragments[place].Step).InScenePlane;
    });
    std::vector<TSlipAnswer> slips{{TSlip::OpaqueLast, idsOf(itemsOf(*chosen, sorted, true))}};
    if (!level)
        slips.push_back({TSlip::FrontToBack, idsOf(itemsOf(*chosen, frontToBack, false))});
    slips.push_back({TSlip::Unsorted, idsOf(itemsOf(*chosen, drawn, false))});
    TBuilt built;
    built.Answer = idsOf(right);
    built.Slips = SlipsJson(slips, built.Answer, SameValue);
    QString note;
    if (level) {
        QStringList names;
        for (const std::size_t place : transparentPlaces)
            names << FragmentStepName(chosen->Fragments[place]);
        note = QStringLiteral(" ") + Text(QT_TRANSLATE_NOOP("Exercises", "Gleich tiefe transparente Teile bleiben in der "
                                                                         "Reihenfolge, in der das Programm sie zeichnet: %1."))
                                         .arg(names.join(QStringLiteral(", ")));
    }
    for (std::size_t k = 0; k < right.size(); ++k)
        built.Solution.append(QStringLiteral("%1. %2").arg(k + 1).arg(right[k].Label));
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
                                      note),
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
                                  const std::vector<QJsonValue>& taken, const TLessonWriter& write, const QString& id,
                                  QString& firstHint)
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
    std::vector<TSlipAnswer> slips{{TSlip::Least, least->Value}};
    // A slip only where it is one: the most layers at a place of their own.
    const auto layersThere = std::count_if(crossings.begin(), crossings.end(),
                                           [&](const TCrossing& c) { return c.Layers == mostLayers->Layers; });
    if (layersThere == 1)
        slips.push_back({TSlip::MostLayers, mostLayers->Value});
    built.Slips = SlipsJson(slips, built.Answer, SameValue);

    const TOitSetup& oit = shown.Blend.Oit;
    const TOitMethod kind = shown.Blend.Sorted ? TOitMethod::Sorted : oit.Method;
    // Every exercise of the kind names its method in words; its --oit word is the teachers'.
    const QString word = MethodName(shown.Blend);
    for (const TOitHintRow& row : OitHintRows)
        if (row.Method == kind)
            firstHint = Text(row.Hint).replace(QStringLiteral("%1"), QString::number(oit.Number));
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
    built.Body = SceneHtml(view.Options.View, view.Arguments) +
                 QStringLiteral("<div class=\"compare\">\n%1%2</div>\n")
                     .arg(figure(methodFile, Text(QT_TRANSLATE_NOOP("Exercises", "Gezeichnet: %1, die Marken A bis %2"))
                                                 .arg(word, letter(crossings.back()))),
                          figure(exactFile, Text(QT_TRANSLATE_NOOP("Exercises", "Die exakte Antwort, jedes Pixel nach Tiefe "
                                                                                "sortiert, mit denselben Marken")))) +
                 QStringLiteral("<p>%1</p>\n<ul class=\"choices\">\n%2</ul>\n")
                     .arg(Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "An jeder Marke liegen die Rechtecke anders "
                                                                      "\u00fcbereinander. Hintergrund %1."))
                                      .arg(ColourTriple(frame.At(worst->X, worst->Y).Clear))),
                          choices);
    return built;
}

QString FormHtml(const TLessonExercise& exercise, int number, const QString& body)
{
    const TKindRow& kind = KindRow(exercise.Kind);
    return Filled(QStringLiteral("<form class=\"exercise\" id=\"exercise-{{id}}\" data-id=\"{{id}}\" data-kind=\"{{kind}}\" novalidate>\n"
                                 "<fieldset><legend>{{legend}}</legend>\n{{body}}"
                                 "<p class=\"actions\"><button type=\"submit\">{{check}}</button> "
                                 "<button type=\"button\" class=\"show-solution\">{{show}}</button></p>\n"
                                 "<div class=\"verdict\" role=\"status\"></div>\n"
                                 "<div class=\"solution\" hidden></div>\n</fieldset></form>\n"),
                  {{"id", exercise.Id},
                   {"kind", QString::fromLatin1(kind.Word)},
                   {"legend", Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "Aufgabe %1: %2")).arg(number).arg(Text(kind.Question)))},
                   {"body", body},
                   {"check", Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "Pr\u00fcfen")))},
                   {"show", Escaped(Text(QT_TRANSLATE_NOOP("Exercises", "L\u00f6sung zeigen")))}});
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
        QString firstHint = Text(KindRows[kind].FirstHint);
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
        case TExerciseKind::Oit: built = OitExercise(renderer, view, random, taken[kind], write, id, firstHint); break;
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
        made.Html = FormHtml(made, numbers[kind], built->Body);
        made.Data = QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("kind"), QString::fromLatin1(KindRows[kind].Word)},
            {QStringLiteral("view"), QJsonArray::fromStringList(view.Arguments)},
            {QStringLiteral("answer"), built->Answer},
            {QStringLiteral("slips"), built->Slips},
            {QStringLiteral("hints"), QJsonArray{firstHint, Text(KindRows[kind].SecondHint)}},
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
        {QStringLiteral("exerciseSolution"), Text(QT_TRANSLATE_NOOP("Exercises", "L\u00f6sung:"))},
        {QStringLiteral("exerciseMoved"), Text(QT_TRANSLATE_NOOP("Exercises", "%1 ist jetzt an Stelle %2."))},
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
