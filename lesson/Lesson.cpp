// The lesson: its four views, every pixel's history packed for the page, the exercises, the page
// itself, and how the whole is put in place as a folder or a SCORM package.
#include "Lesson.h"
#include "LessonTemplate.h"

#include "Choices.h"
#include "ErrorMap.h"
#include "Language.h"
#include "LessonCalls.h"
#include "LessonExercises.h"
#include "PictureRun.h"
#include "PixelHistory.h"
#include "PixelReport.h"
#include "RenderSetup.h"
#include "RenderSnapshot.h"
#include "SnapshotOutput.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

// The page's resources live in this static library, whose initialiser a linker would drop unless
// called by name.
static void LoadLessonResources()
{
    Q_INIT_RESOURCE(lesson);
}

namespace {

// The lesson's chapters, in the order they teach.
enum class TChapter { Alpha, Depth, Order, Recipe, Factors, Linear, Unsorted };

// A chapter as lesson/chapters.json holds it: its words in German, translated in the context
// "Lesson", and what its text claims of its picture.
struct TChapterRow
{
    TChapter Chapter;
    QString Anchor;
    QByteArray Heading;  // German, UTF-8
    QByteArray Text;     // the same; [[term|Wort]] links the word to the glossary's term
    QString View;        // the example whose picture, calls, steps and turning it shows; empty for none
    QJsonArray Claims;   // what the text says of the picture, which the page's tests check in its histories
};

QString Resource(const char* name);

// The chapters by the names lesson/chapters.json and the exercises give them.
const std::pair<const char*, TChapter> ChapterIds[] = {
    {"alpha", TChapter::Alpha},   {"depth", TChapter::Depth},     {"order", TChapter::Order},
    {"recipe", TChapter::Recipe}, {"factors", TChapter::Factors}, {"linear", TChapter::Linear},
    {"unsorted", TChapter::Unsorted}};

TChapter ChapterNamed(const QString& id)
{
    for (const auto& [name, chapter] : ChapterIds)
        if (id == QLatin1String(name))
            return chapter;
    throw std::logic_error("no chapter is named " + id.toStdString());
}

// The chapters, read once from the builder's own resource; a chapter the file lacks or names
// twice is a mistake in it, found at once by any run.
const std::vector<TChapterRow>& ChapterRows()
{
    static const std::vector<TChapterRow> rows = [] {
        const auto& ids = ChapterIds;
        std::vector<TChapterRow> read;
        const QJsonArray chapters = QJsonDocument::fromJson(Resource("chapters.json").toUtf8()).object().value(QStringLiteral("chapters")).toArray();
        for (const QJsonValue& value : chapters) {
            const QJsonObject chapter = value.toObject();
            const QString id = chapter.value(QStringLiteral("chapter")).toString();
            const auto known = std::find_if(std::begin(ids), std::end(ids), [&id](const auto& pair) { return id == QLatin1String(pair.first); });
            if (known == std::end(ids))
                throw std::logic_error("lesson/chapters.json names the unknown chapter " + id.toStdString());
            read.push_back({known->second, chapter.value(QStringLiteral("anchor")).toString(),
                            chapter.value(QStringLiteral("heading")).toString().toUtf8(),
                            chapter.value(QStringLiteral("text")).toString().toUtf8(), chapter.value(QStringLiteral("view")).toString(),
                            chapter.value(QStringLiteral("claims")).toArray()});
        }
        if (read.size() != std::size(ids))
            throw std::logic_error("lesson/chapters.json holds " + std::to_string(read.size()) + " chapters, not " + std::to_string(std::size(ids)));
        return read;
    }();
    return rows;
}


// One view of the lesson: its id, the morventa-snapshot arguments that draw it, and what the
// lesson shows of it besides the picture.
struct TLessonView
{
    QString Id;
    QStringList Arguments;  // the view itself, size, scale and language included
    QStringList Turning;    // the view turning round, without its angle; empty for none
    TVariation Values;      // the parameter that matters, over its range
    bool Cube = false;      // whose faces are steps of their own
    const char* Explanation = nullptr;    // German, translated in the context "Lesson"
    const char* ValuesCaption = nullptr;  // the same, of the pictures of values
};

// Each example's view, chosen to show its point, and what the lesson shows of it.
struct TExampleRow
{
    const char* Id;
    const char* View;     // morventa-snapshot options, blank-separated
    const char* Turning;  // the same for its turning round; null for none
    const char* ValuesName;
    int ValuesFrom, ValuesTo, ValuesStep;
    bool Cube;
    const char* Explanation;    // translated in the context "Lesson"
    const char* ValuesCaption;  // the same
};

const TExampleRow ExampleRows[] = {
    {"9.1", "--example 9.1 --values 1,0,0", nullptr, "value1", 1, 2, 1, false,
     QT_TRANSLATE_NOOP("Lesson", "Ohne Tiefentest liegt das zuletzt gezeichnete Dreieck oben. Bei ungeradem Wert1 kommt "
                                 "das halbtransparente blaue Dreieck zuletzt: in der \u00dcberlappung mischen sich Rot und "
                                 "Blau. Bei geradem Wert1 deckt das opake rote Dreieck das blaue zu."),
     QT_TRANSLATE_NOOP("Lesson", "Wert1 ungerade und gerade: die Reihenfolge entscheidet.")},
    {"9.2", "--example 9.2 --values 20,10,10", nullptr, "value3", 0, 20, 5, false,
     QT_TRANSLATE_NOOP("Lesson", "Drei Dreiecke, immer rot, gr\u00fcn, blau gezeichnet; ihre Alphawerte sind Wert1 bis "
                                 "Wert3 mal 0,05. Wert1 bis Wert3 sind die drei Zahlenfelder im Fenster des Programms, je "
                                 "von 0 bis 20. Jedes sp\u00e4tere Dreieck mischt sich mit dem, was schon da ist."),
     QT_TRANSLATE_NOOP("Lesson", "Wert3 von 0 bis 20: das blaue Dreieck von durchsichtig bis opak.")},
    {"9.3", "--example 9.3 --values 10,0,0 --motion y --angle 230", "--example 9.3 --values 10,0,0 --motion y", "value1", 0,
     20, 5, true,
     QT_TRANSLATE_NOOP("Lesson", "Erst die opake Kugel, dann der transparente W\u00fcrfel, der hier hinter ihr vorbeizieht: "
                                 "wo die Kugel ihn verdeckt, f\u00e4llt er durch den Tiefentest. Ein Klick auf die rechte "
                                 "H\u00e4lfte der Kugel, hinter der der W\u00fcrfel liegt, zeigt es."),
     QT_TRANSLATE_NOOP("Lesson", "Wert1 von 0 bis 20: der W\u00fcrfel von durchsichtig bis opak.")},
    {"9.4", "--example 9.4 --values 10,0,0 --motion all --angle 30", "--example 9.4 --values 10,0,0 --motion all",
     "value1", 0, 20, 5, true,
     QT_TRANSLATE_NOOP("Lesson", "Eine kleine opake Kugel in einem transparenten W\u00fcrfel; bei Wert1 = 20 ist der "
                                 "W\u00fcrfel undurchsichtig und die Kugel verschwindet. Welche W\u00fcrfelfl\u00e4chen sich "
                                 "mischen, entscheidet die Reihenfolge, in der sie gezeichnet werden."),
     QT_TRANSLATE_NOOP("Lesson", "Wert1 von 0 bis 20: der W\u00fcrfel von durchsichtig bis opak.")},
    {"planes", "--example planes --values 10,12,14", nullptr, "value2", 0, 20, 5, false,
     QT_TRANSLATE_NOOP("Lesson", "Drei Rechtecke, rot, gr\u00fcn, blau gezeichnet, mit den Alphawerten Wert1 bis Wert3 mal "
                                 "0,05; sie schneiden sich, und jedes liegt an einer Stelle vor und an einer anderen hinter "
                                 "den anderen. Gezeichnet wird in dieser Reihenfolge, mit Tiefentest und Tiefe schreiben: Wo "
                                 "ein sp\u00e4teres Rechteck hinter einem fr\u00fcheren liegt, f\u00e4llt es durch den "
                                 "Tiefentest und fehlt."),
     QT_TRANSLATE_NOOP("Lesson", "Wert2 von 0 bis 20: das gr\u00fcne Rechteck von durchsichtig bis opak.")},
};

// The turning scene's angles: once round.
constexpr int TurningStep = 10;
constexpr int TurningLast = 350;

// Pictures side by side: one view drawn in different ways, each with the calls that make it. The
// scene's own text is left out: the captions say what differs.
struct TComparisonRow
{
    TChapter Chapter;
    const char* Example;
    const char* View;     // morventa-snapshot options, blank-separated
    const char* Caption;  // German, translated in the context "Lesson"
};

const TComparisonRow ComparisonRows[] = {
    {TChapter::Order, "9.1", "--example 9.1 --values 1,0,0",
     QT_TRANSLATE_NOOP("Lesson", "Wert1 ungerade: erst das opake rote, dann das halbtransparente blaue Dreieck; in der "
                                 "\u00dcberlappung mischt sich Blau mit Rot.")},
    {TChapter::Order, "9.1", "--example 9.1 --values 2,0,0",
     QT_TRANSLATE_NOOP("Lesson", "Wert1 gerade: erst das blaue, dann das rote Dreieck; das opake Rot ersetzt, was darunter "
                                 "liegt.")},
    {TChapter::Recipe, "9.4", "--example 9.4 --values 10,0,0 --motion all --angle 30",
     QT_TRANSLATE_NOOP("Lesson", "Wie gezeichnet, Tiefe schreiben an: Fl\u00e4chen, die hinter einer schon gezeichneten "
                                 "liegen, "
                                 "fallen durch den Tiefentest und fehlen.")},
    {TChapter::Recipe, "9.4", "--example 9.4 --values 10,0,0 --motion all --angle 30 --depth-write off",
     QT_TRANSLATE_NOOP("Lesson", "Tiefe schreiben aus: alle Fl\u00e4chen mischen sich, aber in der Reihenfolge, in der sie "
                                 "gezeichnet werden.")},
    {TChapter::Recipe, "9.4", "--example 9.4 --values 10,0,0 --motion all --angle 30 --depth-write off --order sorted",
     QT_TRANSLATE_NOOP("Lesson", "Das Rezept: erst das Opake, dann das Transparente ohne Tiefe zu schreiben, von hinten nach "
                                 "vorn "
                                 "sortiert.")},
    {TChapter::Factors, "9.3", "--example 9.3 --values 10,0,0 --motion y --angle 60 --blend src-alpha,one-minus-src-alpha",
     QT_TRANSLATE_NOOP("Lesson", "Das \u00fcbliche Paar: Alpha Anteile der Quelle, der Rest vom Ziel; der W\u00fcrfel deckt "
                                 "zur "
                                 "H\u00e4lfte.")},
    {TChapter::Factors, "9.3", "--example 9.3 --values 10,0,0 --motion y --angle 60 --blend one,one",
     QT_TRANSLATE_NOOP("Lesson", "Addiert Quelle und Ziel: vor der roten Kugel wird Gr\u00fcn plus Rot Gelb; vor dem hellen "
                                 "Hintergrund bleibt jeder Kanal bei 255 stehen, dort verschwindet der W\u00fcrfel.")},
    {TChapter::Factors, "9.3", "--example 9.3 --values 10,0,0 --motion y --angle 60 --blend dst-color,zero",
     QT_TRANSLATE_NOOP("Lesson", "Multipliziert Quelle und Ziel wie ein Farbfilter: vor dem Hintergrund bleibt der "
                                 "W\u00fcrfel "
                                 "gr\u00fcn, vor der roten Kugel wird er dunkelgr\u00fcn, denn sie hat kaum Gr\u00fcn, das er "
                                 "durchlassen kann.")},
    {TChapter::Factors, "9.3", "--example 9.3 --values 10,0,0 --motion y --angle 60 --blend zero,one-minus-src-color",
     QT_TRANSLATE_NOOP("Lesson", "Nimmt dem Ziel, was die Quelle an Farbe hat: das Gr\u00fcn verschwindet aus dem "
                                 "Hintergrund, "
                                 "der purpurn wird; die rote Kugel bleibt rot.")},
    {TChapter::Linear, "9.2", "--example 9.2 --values 20,10,10", QT_TRANSLATE_NOOP("Lesson",
         "Die Bytes gemischt, wie sie gespeichert sind.")},
    {TChapter::Linear, "9.2", "--example 9.2 --values 20,10,10 --srgb",
     QT_TRANSLATE_NOOP("Lesson", "In linearem Licht gemischt: halbe Mischungen werden heller.")},
};

// The planes drawn by each way of drawing the transparent steps, each beside its map of how far
// it lies from the exact answer.
struct TMethodRow
{
    const char* Word;     // as --oit takes it
    const char* Caption;  // German, translated in the context "Lesson"
};

const char* const MethodsView = "--example planes --values 10,12,14";

const TMethodRow MethodRows[] = {
    {"drawn", QT_TRANSLATE_NOOP("Lesson", "Wie gezeichnet: rot, gr\u00fcn, blau, mit Tiefe schreiben. Wo ein sp\u00e4teres "
                                          "Rechteck hinter einem fr\u00fcheren liegt, f\u00e4llt es durch den Tiefentest und "
                                          "fehlt.")},
    {"sorted", QT_TRANSLATE_NOOP("Lesson", "Nach der Tiefe der Mitte jedes Rechtecks sortiert und mit Tiefe schreiben "
                                           "gezeichnet: richtig, wo die Mitten die Reihenfolge treffen; auf der anderen Seite "
                                           "eines Schnitts kommt das hintere Rechteck nach dem vorderen und f\u00e4llt durch den "
                                           "Tiefentest.")},
    {"peel:2", QT_TRANSLATE_NOOP("Lesson", "Tiefensch\u00e4len mit 2 Durchg\u00e4ngen: an jedem Pixel die zwei n\u00e4chsten "
                                           "Schichten; wo drei \u00fcbereinander liegen, fehlt die hinterste.")},
    {"peel:3", QT_TRANSLATE_NOOP("Lesson", "Tiefensch\u00e4len mit 3 Durchg\u00e4ngen, so vielen, wie hier h\u00f6chstens "
                                           "Schichten \u00fcbereinander liegen: bis auf die Rundung exakt.")},
    {"dual-peel:1", QT_TRANSLATE_NOOP("Lesson", "Doppeltes Tiefensch\u00e4len mit 1 Durchgang: die n\u00e4chste und die "
                                                "fernste Schicht; wo drei \u00fcbereinander liegen, fehlt die mittlere.")},
    {"weighted", QT_TRANSLATE_NOOP("Lesson", "Gewichtetes Mischen: ein einziger Durchgang und ein nach Alpha und Tiefe "
                                             "gewichteter Mittelwert, der keine Reihenfolge kennt. Wo sich Rechtecke \u00fcberlappen, "
                                             "liegt er deutlich daneben.")},
    {"lists:2", QT_TRANSLATE_NOOP("Lesson", "Fragmentlisten mit h\u00f6chstens 2 Fragmenten je Pixel: wo drei ankommen, "
                                            "f\u00e4llt das zuletzt ankommende weg, hier meist das zuletzt gezeichnete "
                                            "blaue.")},
    {"lists", QT_TRANSLATE_NOOP("Lesson", "Fragmentlisten mit bis zu 16 Fragmenten je Pixel: jedes Fragment gespeichert und "
                                          "jedes Pixel sortiert, bis auf die Rundung exakt.")},
};

// The glossary: each term once, under the anchor "term-" and its id, which the texts link to.
struct TTermRow
{
    const char* Id;
    const char* Word;     // German, translated in the context "Lesson"
    const char* Meaning;  // the same
};

const TTermRow TermRows[] = {
    {"fragment", QT_TRANSLATE_NOOP("Lesson", "Fragment"),
     QT_TRANSLATE_NOOP("Lesson", "Der Teil einer Fl\u00e4che, der auf genau ein Pixel f\u00e4llt, mit Farbe, Alpha und "
                                 "Tiefe. Mehrere Fragmente k\u00f6nnen dasselbe Pixel erreichen; die Geschichte eines Pixels "
                                 "listet sie in der Reihenfolge, in der sie kommen.")},
    {"alpha", QT_TRANSLATE_NOOP("Lesson", "Alpha"),
     QT_TRANSLATE_NOOP("Lesson", "Die Deckkraft eines Fragments, von 0 (ganz durchsichtig) bis 1 (opak, undurchsichtig). In "
                                 "den Beispielen ist Alpha ein Wert mal 0,05.")},
    {"blending", QT_TRANSLATE_NOOP("Lesson", "Mischen"),
     QT_TRANSLATE_NOOP("Lesson", "Das Verrechnen der Farbe eines Fragments (Quelle) mit der Farbe, die schon im Pixel steht "
                                 "(Ziel), nach glBlendFunc und glBlendEquation. Ohne Mischen ersetzt das Fragment die Farbe.")},
    {"depth", QT_TRANSLATE_NOOP("Lesson", "Tiefe"),
     QT_TRANSLATE_NOOP("Lesson", "Wie weit ein Fragment von der Kamera entfernt ist, von 0 (an der nahen Ebene, ganz vorn) "
                                 "bis 1 (an der fernen Ebene, ganz hinten). Der Tiefenpuffer h\u00e4lt f\u00fcr jedes Pixel "
                                 "die Tiefe, die zuletzt geschrieben wurde.")},
    {"depth-test", QT_TRANSLATE_NOOP("Lesson", "Tiefentest"),
     QT_TRANSLATE_NOOP("Lesson", "Der Vergleich der Tiefe eines Fragments mit der im Tiefenpuffer, nach glDepthFunc; mit "
                                 "GL_LESS besteht ein Fragment, das n\u00e4her liegt. Ist der Test aus "
                                 "(glDisable(GL_DEPTH_TEST)) oder steht er auf GL_ALWAYS, besteht jedes Fragment.")},
    {"discarded", QT_TRANSLATE_NOOP("Lesson", "verworfen"),
     QT_TRANSLATE_NOOP("Lesson", "Ein Fragment, das den Tiefentest nicht besteht, wird verworfen: es wird weder gemischt "
                                 "noch geschrieben, das Pixel bleibt, wie es war.")},
    {"depth-write", QT_TRANSLATE_NOOP("Lesson", "Tiefe schreiben"),
     QT_TRANSLATE_NOOP("Lesson", "Ob ein Fragment, das den Tiefentest besteht, seine Tiefe in den Tiefenpuffer schreibt "
                                 "(glDepthMask(GL_TRUE)) oder nicht (glDepthMask(GL_FALSE)). Was nicht geschrieben wird, "
                                 "verdeckt sp\u00e4ter nichts.")},
    {"back-face", QT_TRANSLATE_NOOP("Lesson", "R\u00fcckseite"),
     QT_TRANSLATE_NOOP("Lesson", "Die Seite einer Fl\u00e4che, die von der Kamera weg zeigt. Beim W\u00fcrfel sind das die "
                                 "hinteren Fl\u00e4chen, die man nur durch eine transparente Vorderseite sieht.")},
    {"sorted", QT_TRANSLATE_NOOP("Lesson", "von hinten nach vorn gemischt"),
     QT_TRANSLATE_NOOP("Lesson", "Die transparenten Teile nach ihrer Entfernung geordnet, der fernste zuerst, und so "
                                 "gemischt. Jedes Fragment mischt sich dann mit allem, was hinter ihm liegt; die Geschichte "
                                 "eines Pixels nennt die Farbe, die so entst\u00fcnde.")},
    {"rounding", QT_TRANSLATE_NOOP("Lesson", "Rundung"),
     QT_TRANSLATE_NOOP("Lesson", "Ein Kanal speichert ganze Zahlen von 0 bis 255, also wird gerundet. Erst wird Alpha selbst "
                                 "ein Byte: 0,50 \u00b7 255 = 127,5 liegt genau in der Mitte und wird zur geraden Zahl 128 "
                                 "gerundet. Der Faktor der Quelle ist damit 128/255, der des Ziels 1 \u2212 Alpha = 127/255. "
                                 "Dann wird jedes Produkt zur n\u00e4chsten ganzen Zahl gerundet: Blau 255 als Quelle gibt "
                                 "255 \u00b7 128/255 = 128, Rot 255 als Ziel gibt 255 \u00b7 127/255 = 127. Darum ist Blau "
                                 "mit Alpha 0,50 \u00fcber Rot (127, 0, 128) und nicht (127,5, 0, 127,5). Die Aufgaben "
                                 "nehmen eine Antwort an, die in jedem Kanal h\u00f6chstens 2 daneben liegt.")},
    {"clamp", QT_TRANSLATE_NOOP("Lesson", "Begrenzung"),
     QT_TRANSLATE_NOOP("Lesson", "Ein Kanal speichert nur 0 bis 255. Ergibt eine Summe mehr, bleibt sie bei 255 stehen; "
                                 "ergibt eine Differenz weniger als 0, wird 0 gespeichert. So wird 200 + 100 zu 255.")},
    {"layer", QT_TRANSLATE_NOOP("Lesson", "Schicht"),
     QT_TRANSLATE_NOOP("Lesson", "Die transparenten Fragmente eines Pixels, nach ihrer Tiefe gez\u00e4hlt: die erste Schicht "
                                 "ist das vorderste Fragment, die zweite das n\u00e4chste dahinter. Die Tiefenkomplexit\u00e4t eines "
                                 "Bildes ist die gr\u00f6\u00dfte Zahl von Schichten an einem seiner Pixel.")},
    {"depth-peeling", QT_TRANSLATE_NOOP("Lesson", "Tiefensch\u00e4len"),
     QT_TRANSLATE_NOOP("Lesson", "Everitt (2001): Jeder Durchgang zeichnet alle transparenten Teile und beh\u00e4lt an jedem "
                                 "Pixel nur das n\u00e4chste Fragment hinter der Schicht des Durchgangs davor. Mit so vielen "
                                 "Durchg\u00e4ngen wie Schichten ist das Bild exakt. Doppeltes Tiefensch\u00e4len (Bavoil und "
                                 "Myers 2008) nimmt je Durchgang eine Schicht von vorn und eine von hinten.")},
    {"weighted-blending", QT_TRANSLATE_NOOP("Lesson", "gewichtetes Mischen"),
     QT_TRANSLATE_NOOP("Lesson", "McGuire und Bavoil (2013): Ein Durchgang summiert die Farben aller Fragmente, jede mit ihrem "
                                 "Alpha und einem Gewicht, das mit der Entfernung f\u00e4llt, und berechnet als Produkt "
                                 "der (1 \u2212 Alpha), wie viel Hintergrund durchscheint. Am Ende wird durch die Summe der Gewichte geteilt. Schnell, aber "
                                 "nur eine N\u00e4herung: die Reihenfolge geht verloren.")},
    {"fragment-list", QT_TRANSLATE_NOOP("Lesson", "Fragmentliste"),
     QT_TRANSLATE_NOOP("Lesson", "Yang et al. (2010): Jedes Pixel sammelt seine Fragmente in einer "
                                 "Liste, die danach nach Tiefe sortiert und von hinten nach vorn gemischt wird. Exakt, solange "
                                 "die Liste gro\u00df genug ist; was \u00fcber ihr Budget hinaus ankommt, f\u00e4llt weg.")},
    {"linear-light", QT_TRANSLATE_NOOP("Lesson", "lineares Licht"),
     QT_TRANSLATE_NOOP("Lesson", "Farbwerte, die der Lichtmenge proportional sind. Gespeicherte sRGB-Bytes sind es nicht: "
                                 "sie geben dunklen T\u00f6nen mehr Stufen. Mit GL_FRAMEBUFFER_SRGB wandelt GL vor dem "
                                 "Mischen in lineares Licht um und danach zur\u00fcck.")},
};

QString Text(const char* german)
{
    return Translated("Lesson", german);
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QStringList Words(const char* options)
{
    return QString::fromLatin1(options).split(' ', Qt::SkipEmptyParts);
}

// An example by its name on the page: "Beispiel 9.2", "Drei Ebenen".
QString ExampleName(const QString& id)
{
    for (const TChoice& choice : ExampleChoices)
        if (Utf8(choice.Word) == id)
            return ChoiceLabel(choice);
    return id;
}

// The options every view of the lesson shares: size, scale and language.
QStringList CommonArguments(const TSnapshotOptions& options)
{
    QStringList common{QStringLiteral("--size"),
                       QStringLiteral("%1x%2").arg(options.View.Size.width()).arg(options.View.Size.height())};
    if (options.View.Scale != 1.0)
        common << QStringLiteral("--scale") << QString::number(options.View.Scale);
    if (options.Run.Language != TLanguage::German)
        common << QStringLiteral("--lang") << LanguageWord(options.Run.Language);
    return common;
}

// A folder made hidden beside the target and removed again with everything in it, unless it was
// put in place. The target is found through any symbolic links, as every output's is.
class TStagingFolder
{
public:
    explicit TStagingFolder(const QString& target)
        : shown_(target), target_(FollowLinks(target)), path_(MakeHiddenFolder(target_, shown_))
    {
    }
    ~TStagingFolder()
    {
        if (!path_.isEmpty())
            QDir(path_).removeRecursively();
    }
    TStagingFolder(const TStagingFolder&) = delete;
    TStagingFolder& operator=(const TStagingFolder&) = delete;

    QString Path(const QString& name = {}) const { return name.isEmpty() ? path_ : QDir(path_).filePath(name); }
    void MakeFolder(const QString& name) const
    {
        if (!QDir(path_).mkdir(name))
            FailWith(shown_, errno);
    }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        WriteNewFile(Path(name), bytes, shown_);
        StopIfSignalled();
    }
    // Renames the folder over the target, an empty folder or none.
    void PutInPlace()
    {
        if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target_).constData()) != 0)
            FailWith(shown_, errno);
        path_.clear();
    }

private:
    QString shown_;   // as the user named it
    QString target_;  // at the end of any symbolic links
    QString path_;
};

// Refuses a lesson folder that holds anything, or is no folder; an empty one is replaced.
void CheckLessonTarget(const QString& directory)
{
    const QFileInfo target(FollowLinks(directory));
    if (!target.exists())
        return;
    if (!target.isDir())
        throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "--lesson %1: existiert und ist kein Ordner")).arg(directory).toStdString());
    if (!QDir(target.filePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        throw OutputError(
            ErrorLine(QT_TRANSLATE_NOOP("Errors", "--lesson %1: der Ordner enth\u00e4lt schon Dateien; einen neuen oder leeren Ordner nennen")).arg(directory).toStdString());
}

QByteArray Zlib(const QByteArray& bytes)
{
    // qCompress puts the length in four bytes before the zlib stream, which the page does not need.
    return qCompress(bytes, 9).mid(4);
}

// The layers of a frame's histories as byte planes that deflate well: colours channel by channel,
// depths as differences from the fragment before in the same layer.
QByteArray Planes(const TFrameHistory& frame)
{
    QByteArray bytes;
    const auto appendColours = [&bytes](const std::vector<TRgb>& colours) {
        for (int channel = 0; channel < 3; ++channel)
            for (const TRgb& colour : colours)
                bytes.append(static_cast<char>(colour[channel]));
    };
    for (const std::uint8_t count : frame.Counts)
        bytes.append(static_cast<char>(count));
    appendColours(frame.Clear);
    appendColours(frame.Final);
    appendColours(frame.Sorted);
    const auto noStep = static_cast<std::uint8_t>(frame.Steps.size());
    for (const TFrameLayer& layer : frame.Layers) {
        for (const std::uint8_t step : layer.Step)
            bytes.append(static_cast<char>(step < frame.Steps.size() ? step : noStep));
        for (std::size_t place = 0; place < layer.Step.size(); ++place)
            bytes.append(static_cast<char>(static_cast<int>(layer.Depth[place]) | static_cast<int>(layer.Side[place]) << 2));
        appendColours(layer.Source);
        appendColours(layer.After);
        for (int shift = 0; shift < 24; shift += 8) {
            std::uint32_t previous = 0;
            for (const std::uint32_t depth : layer.WindowDepth) {
                bytes.append(static_cast<char>(((depth - previous) & WindowDepthSteps) >> shift));
                previous = depth;
            }
        }
    }
    return bytes;
}

// What the page needs of each step to write a fragment of it as the JSON does; the last entry
// stands for fragments before any step.
QJsonArray StepTable(const TFrameHistory& frame)
{
    QJsonArray steps;
    std::vector<TStepStart> starts = frame.Steps;
    starts.push_back(TStepStart{});
    for (const TStepStart& start : starts) {
        const TCubeFaceRow* face = CubeFaceRow(start.Face);
        QJsonArray names;
        for (const TSide side : {TSide::None, TSide::Front, TSide::Back})
            names.append(StepName(start.Step, start.Face, start.Seen, side));
        steps.append(QJsonObject{
            {QStringLiteral("id"), QString::fromLatin1(DrawStepRow(start.Step).Id)},
            {QStringLiteral("face"), face != nullptr ? QJsonValue(face->Number) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("face_seen"), face != nullptr ? FaceSeenJson(start.Seen) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("alpha"), AlphaJson(start.Alpha)},
            {QStringLiteral("blended"), start.Blended},
            {QStringLiteral("names"), names},
        });
    }
    return steps;
}

// A table of choices as the page offers them: each word with the text the blend lab shows for it.
QJsonArray ChoicesJson(std::span<const TChoice> choices)
{
    QJsonArray list;
    for (const TChoice& choice : choices)
        list.append(QJsonArray{Utf8(choice.Word), ChoiceTextWithWord(choice)});
    return list;
}

// The words the page writes a history with, in the lesson's language.
QJsonObject PageTexts()
{
    QJsonObject depth;
    for (const TDepthTest verdict : {TDepthTest::Off, TDepthTest::Passed, TDepthTest::Failed})
        depth.insert(QString::number(static_cast<int>(verdict)), DepthTestText(verdict));
    QJsonObject texts{
        {QStringLiteral("decimal"), QString(LanguageLocale().decimalPoint())},
        {QStringLiteral("depthTest"), depth},
        {QStringLiteral("caption"), Text(QT_TRANSLATE_NOOP("Lesson", "Pixel (%1, %2): Hintergrund %3, Endfarbe %4"))},
        {QStringLiteral("columns"),
         QJsonArray{Text(QT_TRANSLATE_NOOP("Lesson", "Nr.")), Text(QT_TRANSLATE_NOOP("Lesson", "Schritt")),
                    Text(QT_TRANSLATE_NOOP("Lesson", "vorher")), Text(QT_TRANSLATE_NOOP("Lesson", "Fragment")),
                    Text(QT_TRANSLATE_NOOP("Lesson", "Alpha")), Text(QT_TRANSLATE_NOOP("Lesson", "Tiefe")),
                    Text(QT_TRANSLATE_NOOP("Lesson", "Tiefentest")), Text(QT_TRANSLATE_NOOP("Lesson", "Mischung")),
                    Text(QT_TRANSLATE_NOOP("Lesson", "nachher"))}},
        {QStringLiteral("unblended"), Text(QT_TRANSLATE_NOOP("Lesson", "ersetzt, nicht gemischt"))},
        {QStringLiteral("discarded"), Text(QT_TRANSLATE_NOOP("Lesson", "verworfen"))},
        {QStringLiteral("blendedWith"), Text(QT_TRANSLATE_NOOP("Lesson", "gemischt mit %1"))},
        // The history's own words for the blend model's arithmetic.
        {QStringLiteral("stored"), Translated("History", ", gespeichert %1")},
        {QStringLiteral("linear"), Translated("History", ", linear")},
        {QStringLiteral("driver"),
         Translated("History", "GL hat %1 gespeichert, nicht %2: Dieser Treiber rundet anders als das Modell.")},
        {QStringLiteral("srgbNote"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Unter sRGB zeigt die Seite das Byte, das GL gespeichert hat. Ihre eigene Rechnung "
                                          "kann eine Stufe davon abweichen: GL n\u00e4hert die Wurzeln der sRGB-Kodierung mit "
                                          "einem Befehl des Prozessors an, den JavaScript nicht hat, und die Farbe eines "
                                          "Fragments ist nur als sein Byte bekannt."))},
        {QStringLiteral("none"), Text(QT_TRANSLATE_NOOP("Lesson",
             "Kein Fragment erreicht dieses Pixel; es zeigt den Hintergrund."))},
        {QStringLiteral("truncated"), Text(QT_TRANSLATE_NOOP("Lesson", "Nach %1 Fragmenten abgeschnitten."))},
        {QStringLiteral("sorted"), Text(QT_TRANSLATE_NOOP("Lesson", "Von hinten nach vorn gemischt w\u00e4re es %1."))},
        {QStringLiteral("loading"), Text(QT_TRANSLATE_NOOP("Lesson", "Die Geschichte wird geladen \u2026"))},
        // problems.js, the page's one line for what fails in it.
        {QStringLiteral("problemScript"), Text(QT_TRANSLATE_NOOP("Lesson", "Ein Teil der Seite funktioniert nicht: %1"))},
        {QStringLiteral("problemUnknown"), Text(QT_TRANSLATE_NOOP("Lesson", "unbekannter Fehler"))},
        {QStringLiteral("problemInflate"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Dieser Browser kann die Geschichten der Pixel nicht entpacken (%1); die "
                                          "Erkunder bleiben leer, der Rest der Seite funktioniert."))},
        {QStringLiteral("problemHistory"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Die Geschichte dieses Pixels kann in diesem Browser nicht geladen werden."))},
        {QStringLiteral("problemRecord"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Der gespeicherte Fortschritt ist besch\u00e4digt; die Lektion beginnt von vorn."))},
        // progress.js: the learner's progress, in the browser or on a learning platform.
        {QStringLiteral("progressSave"), Text(QT_TRANSLATE_NOOP("Lesson", "Ergebnis speichern"))},
        {QStringLiteral("progressSaved"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Gespeichert um %2 als %1 im Download-Ordner des Browsers: %3 von %4 Aufgaben "
                                          "gel\u00f6st, %5 beantwortet, mit jeder Antwort, den Hinweisen und den gezeigten "
                                          "L\u00f6sungen."))},
        {QStringLiteral("progressOtherLesson"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Der Fortschritt auf der Lernplattform geh\u00f6rt zu einer anderen Fassung "
                                          "dieser Lektion; sie beginnt von vorn."))},
        {QStringLiteral("progressRefused"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Die Lernplattform hat %1 nicht angenommen (Fehler %2); der Fortschritt wird "
                                          "vielleicht nicht gespeichert."))},
        {QStringLiteral("progressNoPlatform"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Die Lernplattform hat die Lektion nicht angenommen (Fehler %1); der "
                                          "Fortschritt bleibt nur in diesem Browser."))},
        {QStringLiteral("progressNoStorage"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Dieser Browser erlaubt der Seite nicht, den Fortschritt zu speichern; er geht "
                                          "beim Neuladen verloren."))},
        {QStringLiteral("progressUnknown"), Text(QT_TRANSLATE_NOOP("Lesson", "Keine Aufgabe %1 auf dieser Seite."))},
        // calculator.js: its factors and equations are the blend lab's, from the one table of each.
        {QStringLiteral("calcFactors"), ChoicesJson(BlendFactorChoices)},
        {QStringLiteral("calcEquations"), ChoicesJson(BlendEquationChoices)},
        {QStringLiteral("calcChannels"),
         QJsonArray{Text(QT_TRANSLATE_NOOP("Lesson", "Rot")), Text(QT_TRANSLATE_NOOP("Lesson", "Gr\u00fcn")),
                    Text(QT_TRANSLATE_NOOP("Lesson", "Blau")), Text(QT_TRANSLATE_NOOP("Lesson", "Alpha"))}},
        {QStringLiteral("calcTitle"), Text(QT_TRANSLATE_NOOP("Lesson", "Mischrechner"))},
        {QStringLiteral("calcIntro"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Stellen Sie ein, was OpenGL mischt; darunter steht, was es speichert, mit der "
                                          "Rechnung wie in der Geschichte eines Pixels. Das Ziel hat immer Alpha 1, wie "
                                          "jedes Bild des Programms."))},
        {QStringLiteral("calcDestination"), Text(QT_TRANSLATE_NOOP("Lesson", "Ziel: die Farbe, die schon im Bild ist (0 bis 255)"))},
        {QStringLiteral("calcSource"), Text(QT_TRANSLATE_NOOP("Lesson", "Quelle: die Farbe des neuen Fragments (0 bis 255), Alpha von 0 bis 1"))},
        {QStringLiteral("calcSourceFactor"), Text(QT_TRANSLATE_NOOP("Lesson", "Faktor der Quelle"))},
        {QStringLiteral("calcDestinationFactor"), Text(QT_TRANSLATE_NOOP("Lesson", "Faktor des Ziels"))},
        {QStringLiteral("calcEquation"), Text(QT_TRANSLATE_NOOP("Lesson", "Gleichung"))},
        {QStringLiteral("calcConstant"), Text(QT_TRANSLATE_NOOP("Lesson", "Konstante Farbe (glBlendColor, 0 bis 1)"))},
        {QStringLiteral("calcLinear"), Text(QT_TRANSLATE_NOOP("Lesson", "in linearem Licht mischen (sRGB)"))},
        {QStringLiteral("calcResult"), Text(QT_TRANSLATE_NOOP("Lesson", "Gespeichert wird %1."))},
        {QStringLiteral("calcInvalid"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Farben sind ganze Zahlen von 0 bis 255, Alpha und die konstante Farbe Zahlen "
                                          "von 0 bis 1."))},
    };
    const QJsonObject exercises = ExerciseTexts();
    for (auto text = exercises.begin(); text != exercises.end(); ++text)
        texts.insert(text.key(), text.value());
    return texts;
}

// A picture the page shows: its file in the lesson's folder, its size in pixels, its text
// alternative, and the name a sequence shows with it.
struct TShownPicture
{
    QString File;
    QSize Size;
    QString Alternative;
    QString Name;
    QRect Crop;  // the part of the tool's picture it shows; null for the whole
};

// The view that arguments draw, as the tool reads them.
TSnapshotView ParsedView(const QStringList& arguments)
{
    QString problem;
    const auto parsed = ParseSnapshotArguments(arguments + QStringList{QStringLiteral("-")}, problem);
    if (!parsed)
        throw OutputError(problem.toStdString());
    return parsed->View;
}

// The lesson's pictures are cut to the part that any picture of their view or group draws and drawn
// at a whole multiple of the lesson's scale, at most MaximumEnlargement, that brings that part to
// about ComparedWidth pixels: about a column's width where two stand side by side at 1400 pixels, so
// that the bodies, and what differs between two pictures, are large enough to see.
constexpr int ComparedWidth = 600;
constexpr int MaximumEnlargement = 4;

// A renderer of the size of an enlarged view: a renderer draws at the one size it was made with.
struct TEnlargedRenderer
{
    TViewState Unused;
    std::unique_ptr<TOffscreenRenderer> Renderer;

    TEnlargedRenderer(TOffscreenRenderer& lesson, const TSnapshotView& view)
    {
        const QSize pixels = view.PixelSize();
        if (pixels.width() != lesson.Width() || pixels.height() != lesson.Height())
            Renderer = std::make_unique<TOffscreenRenderer>(pixels.width(), pixels.height(), Unused, view.Scale);
        else
            borrowed_ = &lesson;
    }
    TOffscreenRenderer& operator*() { return Renderer ? *Renderer : *borrowed_; }

private:
    TOffscreenRenderer* borrowed_ = nullptr;
};

int Enlargement(const QRect& part)
{
    return std::clamp(ComparedWidth / std::max(part.width(), 1), 1, MaximumEnlargement);
}

// The part at an enlargement: the same part of the scene in the enlarged picture's pixels.
QRect EnlargedPart(const QRect& part, int enlargement)
{
    return {part.topLeft() * enlargement, part.size() * enlargement};
}

// A view's picture, cut to kept unless that is null.
TShownPicture WritePicture(TOffscreenRenderer& renderer, const TStagingFolder& staging, const TSnapshotView& view,
                           const QString& file, const QString& alternative, const QString& name = {}, const QRect& kept = {})
{
    const QImage picture = kept.isNull() ? RenderSnapshot(renderer, view) : RenderSnapshot(renderer, view).copy(kept);
    staging.Write(file, EncodedPicture(picture, TStillFormat::Png));
    return {file, picture.size(), alternative, name, kept};
}

// The part of views' pictures that any of them draws, grown as --crop auto grows it: what a view's
// pictures show, so that a phone shows the bodies large and not the empty frame round them.
QRect DrawnPart(TOffscreenRenderer& renderer, const std::vector<TSnapshotView>& views)
{
    const QRgb background = BackgroundColour(renderer);
    QRect drawn;
    QSize size;
    for (const TSnapshotView& view : views) {
        const QImage picture = RenderSnapshot(renderer, view);
        drawn |= DrawnBounds(picture, background);
        size = picture.size();
        StopIfSignalled();
    }
    return drawn.isEmpty() ? QRect(QPoint(0, 0), size) : CropAround(drawn, size, views.front().Scale);
}

// The views that a variation of one gives, each with the tool's label of its value.
std::vector<TSnapshotState> VariedStates(const QStringList& arguments, const TVariation& vary)
{
    TSnapshotOptions options;
    options.View = ParsedView(arguments);
    options.Run.Vary = {vary};
    return SnapshotStates(options);
}

bool SceneStep(TDrawStep step)
{
    return step != TDrawStep::Title && step != TDrawStep::Captions && step != TDrawStep::Axes;
}

QString Numbered(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The picture after each step that draws part of the scene; the title, captions and axes are no
// steps a learner needs to see.
std::vector<TShownPicture> StepPictures(TOffscreenRenderer& renderer, const TStagingFolder& staging, const TLessonView& view,
                                        const TSnapshotView& drawn, const QRect& kept)
{
    const std::vector<TAnnouncedStep> steps = FrameSteps(renderer, drawn);
    std::vector<TShownPicture> pictures;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const TAnnouncedStep& step = steps[k];
        if (!SceneStep(step.Step))
            continue;
        TSnapshotView state = drawn;
        state.DrawnSteps = k + 1 == steps.size() ? -1 : static_cast<int>(k + 1);
        QString name = StepName(step.Step, step.Face, step.Seen, TSide::None);
        if (step.Blended)
            name += Translated("Snapshot", " (Alpha %1)").arg(AlphaText(step.Alpha));
        const int number = static_cast<int>(pictures.size()) + 1;
        pictures.push_back(WritePicture(renderer, staging, state, QStringLiteral("%1/step-%2.png").arg(view.Id, Numbered(number)),
                                        Text(QT_TRANSLATE_NOOP("Lesson",
                                             "%1 nach Schritt %2: %3")).arg(ExampleName(view.Id)).arg(number).arg(name), name, kept));
        StopIfSignalled();
    }
    return pictures;
}

// The pictures of a view over a parameter's range, each named with the tool's label of its value.
std::vector<TShownPicture> VariedPictures(TOffscreenRenderer& renderer, const TStagingFolder& staging,
                                          const QString& id, const QStringList& arguments, const TVariation& vary,
                                          const QString& stem, const char* alternative, int enlargement, const QRect& kept)
{
    std::vector<TShownPicture> pictures;
    for (TSnapshotState state : VariedStates(arguments, vary)) {
        state.View.Scale *= enlargement;
        const int number = static_cast<int>(pictures.size()) + 1;
        // The tool's label names a value as its option does, "Value1 = 5"; the page names the
        // window's field, as the lesson does throughout.
        QString label = state.Label;
        if (vary.Name.startsWith(QLatin1String("value")) && label.startsWith(QLatin1String("Value")))
            label = Text(QT_TRANSLATE_NOOP("Lesson", "Wert%1")).arg(vary.Name.mid(5)) + label.mid(6);
        pictures.push_back(WritePicture(renderer, staging, state.View, QStringLiteral("%1/%2-%3.png").arg(id, stem, Numbered(number)),
                                        Text(alternative).arg(ExampleName(id), label), label, kept));
        StopIfSignalled();
    }
    return pictures;
}

// A part of a picture as data-crop gives it: x, y, width and height in the tool's picture.
QString CropText(const QRect& kept)
{
    return QStringLiteral("%1 %2 %3 %4").arg(kept.x()).arg(kept.y()).arg(kept.width()).arg(kept.height());
}

// The height of the scene's smallest text in a picture's pixels, which the page's tests hold to a
// readable size as shown.
int LabelPixels(const TSnapshotView& view)
{
    return view.Text ? ScaledFontSize(CaptionFontPixels, view.Scale) : 0;
}

QString PictureHtml(const TShownPicture& picture, int labelPixels)
{
    return Filled(QStringLiteral("<img class=\"scene\" src=\"{{file}}\" width=\"{{width}}\" height=\"{{height}}\" alt=\"{{alt}}\"{{name}}{{label}}{{crop}}>"),
                  {{"file", picture.File},
                   {"width", QString::number(picture.Size.width())},
                   {"height", QString::number(picture.Size.height())},
                   {"alt", Escaped(picture.Alternative)},
                   {"name", picture.Name.isEmpty() ? QString() : QStringLiteral(" data-name=\"%1\"").arg(Escaped(picture.Name))},
                   {"label", labelPixels > 0 ? QStringLiteral(" data-label-px=\"%1\"").arg(labelPixels) : QString()},
                   {"crop", picture.Crop.isNull() ? QString() : QStringLiteral(" data-crop=\"%1\"").arg(CropText(picture.Crop))}});
}

// Pictures shown one at a time, at the text column's width: steps with previous and next, a
// turning scene with a slider and play and pause. Without the script they stand one below another.
enum class TSequenceKind { Steps, Values, Turning };

QString SequenceHtml(TSequenceKind kind, const std::vector<TShownPicture>& pictures, int labelPixels,
                     const QString& heading, const QString& caption)
{
    QString shown;
    for (const TShownPicture& picture : pictures)
        shown += PictureHtml(picture, labelPixels) + '\n';
    const bool turning = kind == TSequenceKind::Turning;
    const QString controls =
        turning ? Filled(QStringLiteral("<button type=\"button\" class=\"play\" aria-pressed=\"false\" data-play=\"{{play}}\" "
                                        "data-pause=\"{{pause}}\">{{play}}</button>\n<label class=\"position\">{{turn}} "
                                        "<input type=\"range\" min=\"0\" max=\"{{last}}\" step=\"1\" value=\"0\"></label>\n"),
                         {{"play", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Abspielen")))},
                          {"pause", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Anhalten")))},
                          {"turn", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Drehung")))},
                          {"last", QString::number(static_cast<int>(pictures.size()) - 1)}})
                : Filled(QStringLiteral("<button type=\"button\" class=\"previous\">{{previous}}</button>\n"
                                        "<button type=\"button\" class=\"next\">{{next}}</button>\n"),
                         {{"previous", Escaped(Text(QT_TRANSLATE_NOOP("Lesson",
                              "Zur\u00fcck")))}, {"next", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Weiter")))}});
    return Filled(QStringLiteral("<h3>{{heading}}</h3>\n<figure class=\"sequence {{kind}}\" data-counter=\"{{counter}}\">\n"
                                 "<div class=\"sequence-pictures\">\n{{pictures}}</div>\n"
                                 "<div class=\"sequence-controls\" hidden>\n{{controls}}"
                                 "<p class=\"sequence-name\"{{live}}></p></div>\n"
                                 "<figcaption>{{caption}}</figcaption>\n</figure>\n"),
                  {{"heading", Escaped(heading)},
                   {"kind", turning ? QStringLiteral("turning") : QStringLiteral("stepper")},
                   {"counter", Escaped(kind == TSequenceKind::Steps ? Text(QT_TRANSLATE_NOOP("Lesson",
                        "Schritt %1 von %2: %3")) : Text(QT_TRANSLATE_NOOP("Lesson", "Bild %1 von %2: %3")))},
                   {"pictures", shown},
                   {"controls", controls},
                   // A playing scene would be read out ten times a second.
                   {"live", turning ? QString() : QStringLiteral(" aria-live=\"polite\"")},
                   {"caption", Escaped(caption)}});
}

// The calls a view's frame makes, recorded from it.
QString CallsHtml(const QString& calls)
{
    // Focusable, so that a keyboard can scroll a line wider than the screen.
    return Filled(QStringLiteral("<pre class=\"calls\" tabindex=\"0\"><code>{{calls}}</code></pre>\n"), {{"calls", Escaped(calls)}});
}

// A paragraph with its [[term|Wort]] marks turned into links to the glossary.
QString Linked(const QString& text)
{
    static const QRegularExpression Mark(QStringLiteral("\\[\\[([a-z-]+)\\|([^\\]]+)\\]\\]"));
    return Escaped(text).replace(Mark, QStringLiteral("<a href=\"#term-\\1\">\\2</a>"));
}

QString GlossaryHtml()
{
    QString terms;
    for (const TTermRow& term : TermRows)
        terms += Filled(QStringLiteral("<dt id=\"term-{{id}}\">{{word}}</dt>\n<dd>{{meaning}}</dd>\n"),
                        {{"id", QString::fromLatin1(term.Id)}, {"word", Escaped(Text(term.Word))}, {"meaning", Escaped(Text(term.Meaning))}});
    return Filled(QStringLiteral("<section id=\"glossary\" aria-labelledby=\"glossary-heading\">\n<h2 id=\"glossary-heading\">{{heading}}</h2>\n"
                                 "<dl class=\"glossary\">\n{{terms}}</dl>\n</section>\n"),
                  {{"heading", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Begriffe")))}, {"terms", terms}});
}

QString Resource(const char* name)
{
    LoadLessonResources();
    QFile file(QStringLiteral(":/lesson/%1").arg(QString::fromLatin1(name)));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// The manifest that names the page for a learning platform.
QByteArray ScormManifest(const QStringList& files, const QString& title)
{
    QString manifest = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest identifier=\"org.morventa.lesson\" version=\"1.0\"\n"
        "  xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
        "  xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\"\n"
        "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "  xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd "
        "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd "
        "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">\n"
        "  <metadata><schema>ADL SCORM</schema><schemaversion>1.2</schemaversion></metadata>\n"
        "  <organizations default=\"lesson\">\n"
        "    <organization identifier=\"lesson\">\n"
        "      <title>%1</title>\n"
        "      <item identifier=\"page\" identifierref=\"page-resource\"><title>%1</title></item>\n"
        "    </organization>\n"
        "  </organizations>\n"
        "  <resources>\n"
        "    <resource identifier=\"page-resource\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"index.html\">\n")
                           .arg(Escaped(title));
    for (const QString& file : files)
        manifest += QStringLiteral("      <file href=\"%1\"/>\n").arg(Escaped(file));
    manifest += QStringLiteral("    </resource>\n  </resources>\n</manifest>\n");
    return manifest.toUtf8();
}

// The lesson's files, relative to its folder, in a fixed order.
QStringList LessonFiles(const QString& relativeFolder)
{
    const QString folder = QFileInfo(relativeFolder).absoluteFilePath();
    QStringList files;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext())
        files << QDir(folder).relativeFilePath(walk.next());
    files.sort();
    return files;
}

// The folder's files packed into a zip with fixed times and modes, made in memory; the package's
// file is written as every output is.
QByteArray ZipBytes(const QString& folder)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer == nullptr ? nullptr : zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    const auto fail = [&](const QString& reason) {
        zip_error_fini(&error);
        throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "kann die Lektion nicht packen: %1")).arg(reason).toStdString());
    };
    if (archive == nullptr) {
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
        if (buffer != nullptr)
            zip_source_free(buffer);
        fail(reason);
    }
    // The buffer outlives the archive, which would free it when closed.
    zip_source_keep(buffer);
    const auto failWithArchive = [&] {
        const QString reason = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(buffer);
        fail(reason);
    };
    for (const QString& file : LessonFiles(folder)) {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(file));
        zip_source_t* source = zip_source_file(archive, path.constData(), 0, -1);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(archive, file.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (source != nullptr && index < 0)
            zip_source_free(source);
        // 1 January 2000, midnight, in the DOS format that zip keeps; the mode as a Unix file's 0644.
        if (index < 0 || zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), 0, (20 << 9) | (1 << 5) | 1, 0) != 0 ||
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, 0100644U << 16) != 0)
            failWithArchive();
    }
    if (zip_close(archive) != 0)
        failWithArchive();
    QByteArray bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0 || zip_source_open(buffer) != 0) {
        zip_source_free(buffer);
        fail(ErrorLine(QT_TRANSLATE_NOOP("Errors", "die gepackten Bytes lassen sich nicht lesen")));
    }
    bytes.resize(static_cast<qsizetype>(stat.size));
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (read != static_cast<zip_int64_t>(stat.size))
        fail(ErrorLine(QT_TRANSLATE_NOOP("Errors", "die gepackten Bytes lassen sich nicht lesen")));
    zip_error_fini(&error);
    return bytes;
}

// The lesson's four views, one per example, for the options' size, scale and language.
std::vector<TLessonView> LessonViews(const TSnapshotOptions& options)
{
    std::vector<TLessonView> views;
    const QStringList common = CommonArguments(options);
    for (const TExampleRow& row : ExampleRows) {
        TVariation values;
        values.Name = QString::fromLatin1(row.ValuesName);
        values.From = row.ValuesFrom;
        values.To = row.ValuesTo;
        values.Step = row.ValuesStep;
        // The scene's own title and captions would be a few pixels high on a phone: the page says
        // what they say, in its own text.
        const QStringList noText = Words("--no-text");
        views.push_back({QString::fromLatin1(row.Id), Words(row.View) + noText + common,
                         row.Turning != nullptr ? Words(row.Turning) + noText + common : QStringList(), values, row.Cube,
                         row.Explanation, row.ValuesCaption});
    }
    return views;
}

// The script that hands a view's packed frame histories to the page.
QByteArray LessonViewScript(const TLessonView& view, const TFrameHistory& frame)
{
    QJsonArray layers;
    for (const TFrameLayer& layer : frame.Layers)
        layers.append(static_cast<qint64>(layer.Step.size()));
    const QJsonObject data{
        {QStringLiteral("id"), view.Id},
        {QStringLiteral("args"), QJsonArray::fromStringList(view.Arguments)},
        {QStringLiteral("size"), QJsonArray{frame.Width, frame.Height}},
        {QStringLiteral("blend"), BlendJson(frame.Blend)},
        {QStringLiteral("steps"), StepTable(frame)},
        {QStringLiteral("layers"), layers},
        {QStringLiteral("planes"), QString::fromLatin1(Zlib(Planes(frame)).toBase64())},
    };
    return "MorventaLesson.addView(" + QJsonDocument(data).toJson(QJsonDocument::Compact) + ");\n";
}

// A view's picture, whose pixels the reader picks to see each one's history.
QString ExplorerHtml(const TLessonView& view, const TShownPicture& picture, int labelPixels)
{
    return Filled(QStringLiteral("<h3>{{heading}}</h3>\n<p>{{explanation}}</p>\n{{scene}}<p class=\"how\">{{how}}</p>\n"
                                 "<div class=\"explorer\" data-view=\"{{view}}\">\n"
                                 "<div class=\"frame\" tabindex=\"0\" role=\"group\" aria-label=\"{{label}}\">"
                                 "<img class=\"scene\" src=\"{{view}}/picture.png\" width=\"{{width}}\" height=\"{{height}}\" alt=\"{{alt}}\"{{labelPixels}} data-crop=\"{{crop}}\">"
                                 "<span class=\"marker\" hidden></span></div>\n"
                                 "<div class=\"pixel-history\" aria-live=\"polite\"></div>\n</div>\n"),
                  {{"heading", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Das Bild und die Geschichte jedes Pixels")))},
                   {"explanation", Escaped(Text(view.Explanation))},
                   {"scene", SceneHtml(ParsedView(view.Arguments), view.Arguments)},
                   {"labelPixels", labelPixels > 0 ? QStringLiteral(" data-label-px=\"%1\"").arg(labelPixels) : QString()},
                   {"how", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Klicken Sie auf ein Pixel, oder gehen Sie mit der "
                                                                    "Tabulatortaste auf das Bild und bewegen Sie die "
                                                                    "Markierung mit den Pfeiltasten (mit Umschalt zehn "
                                                                    "Pixel weit). Darunter steht, welche Fragmente das "
                                                                    "Pixel erreichen und wie sich seine Farbe ergibt.")))},
                   {"view", view.Id},
                   {"label", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Pixel von %1 erkunden")).arg(ExampleName(view.Id)))},
                   {"width", QString::number(picture.Size.width())},
                   {"height", QString::number(picture.Size.height())},
                   {"crop", CropText(picture.Crop)},
                   {"alt", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Wie das Programm es zeichnet: %1"))
                                       .arg(SceneWords(ParsedView(view.Arguments))))}});
}

// Every pixel's history of a view, replayed as the tool draws it.
TFrameHistory ViewHistory(TOffscreenRenderer& renderer, const TLessonView& view)
{
    QString problem;
    const auto parsed = ParseSnapshotArguments(view.Arguments + QStringList{QStringLiteral("-")}, problem);
    if (!parsed)
        throw OutputError(problem.toStdString());
    TFrameHistory frame = ReplayFrameHistory(renderer, SnapshotViewState(parsed->View), SnapshotSpinValues(parsed->View),
                                             parsed->View.Text, parsed->View.Blend);
    StopIfSignalled();
    return frame;
}

// The page's own scripts in the order they must run, each written and named only where it is built
// in; the data scripts follow them.
const char* const PageScripts[] = {"problems.js", "blend-model.js", "lesson.js", "progress.js", "calculator.js", "exercises.js"};

bool HasResource(const char* name)
{
    LoadLessonResources();
    return QFile::exists(QStringLiteral(":/lesson/%1").arg(QString::fromLatin1(name)));
}

// What a view shows in its chapter besides the text: its picture to explore, its calls, steps,
// turning and values, and its exercises.
struct TViewParts
{
    QString Script;  // the script that hands its histories to the page
    QString Shown;
};

// The key that tells this lesson's stored progress from another's: a hash of what it asks and shows.
QString LessonKey(const QJsonArray& content)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument(content).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256).toHex().left(16));
}

// The fields of the page's template, index.html.
TFields PageFields(const TSnapshotOptions& options, const QString& title, const QString& contents,
                   const QString& chapters, const QString& scripts, int exercises, const QString& key)
{
    return {
        {"lang", LanguageWord(options.Run.Language)},
        {"title", Escaped(title)},
        {"intro", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Sieben Kapitel erz\u00e4hlen, wie OpenGL transparente Fl\u00e4chen mischt und warum "
                                                           "Reihenfolge "
                                                           "und Tiefe die Farbe entscheiden. Bei jedem Bild zeigt ein Klick auf ein Pixel, welche Fragmente "
                                                           "es erreichen und wie seine Farbe entsteht; die Aufgaben pr\u00fcfen Ihre Rechnung; die Begriffe "
                                                           "stehen am Ende erkl\u00e4rt.")))},
        {"contents", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Inhalt")))},
        {"toc", contents},
        {"scoreLabel", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Richtig gel\u00f6ste Aufgaben:")))},
        {"exercises", QString::number(exercises)},
        {"texts", Escaped(QString::fromUtf8(QJsonDocument(PageTexts()).toJson(QJsonDocument::Compact)))},
        {"key", key},
        {"chapters", chapters},
        {"scripts", scripts},
    };
}

// Everything a view shows in its chapter, written into the staging folder: its picture to explore,
// the calls its frame makes, its steps, turning and values one at a time, its history and its exercises.
TViewParts WriteViewParts(TOffscreenRenderer& renderer, const TStagingFolder& staging, const TLessonView& view,
                          const std::function<void(const QString&)>& progress, QJsonArray& content)
{
    const QString folder = view.Id;
    const QString heading = Text(QT_TRANSLATE_NOOP("Lesson", "Beispiel %1")).arg(view.Id);
    progress(QStringLiteral("%1: %2").arg(heading, Translated("Progress", QT_TRANSLATE_NOOP("Progress", "Bilder"))));
    staging.MakeFolder(folder);
    const TSnapshotView drawn = ParsedView(view.Arguments);
    const int labelPixels = LabelPixels(drawn);
    // The picture, its steps and its values share one part; the turning scene has its own.
    std::vector<TSnapshotView> shownViews{drawn};
    for (const TSnapshotState& state : VariedStates(view.Arguments, view.Values))
        shownViews.push_back(state.View);
    const QRect part = DrawnPart(renderer, shownViews);
    const int enlargement = Enlargement(part);
    TSnapshotView large = drawn;
    large.Scale *= enlargement;
    TEnlargedRenderer enlarged(renderer, large);
    const QRect kept = EnlargedPart(part, enlargement);
    const TShownPicture picture = WritePicture(*enlarged, staging, large, folder + QStringLiteral("/picture.png"), {}, {}, kept);
    TViewParts parts;
    // The explorer's part in the frame's own pixels, which the histories are of.
    parts.Shown = ExplorerHtml(view, {picture.File, picture.Size, {}, {}, part}, labelPixels);
    parts.Shown += Filled(QStringLiteral("<h3>{{heading}}</h3>\n<p>{{how}}</p>\n"),
                          {{"heading", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Die GL-Aufrufe")))},
                           {"how", Escaped(Text(QT_TRANSLATE_NOOP("Lesson",
                                "F\u00fcr jeden Zeichenschritt die Aufrufe, die den Zustand von GL setzen, so wie das Bild ihn "
                                "beim Zeichnen hat: aus GL gelesen, w\u00e4hrend das Bild gezeichnet wird.")))}}) +
                   CallsHtml(RecordedCalls(renderer, drawn));
    parts.Shown += SequenceHtml(TSequenceKind::Steps, StepPictures(*enlarged, staging, view, large, kept), labelPixels,
                                Text(QT_TRANSLATE_NOOP("Lesson", "Schritt f\u00fcr Schritt")),
                                view.Cube ? Text(QT_TRANSLATE_NOOP("Lesson",
                                     "Das Bild nach jedem Zeichenschritt; jede W\u00fcrfelfl\u00e4che ist ein Schritt."))
                                          : Text(QT_TRANSLATE_NOOP("Lesson", "Das Bild nach jedem Zeichenschritt.")));
    if (!view.Turning.isEmpty()) {
        TVariation angles;
        angles.Name = QStringLiteral("angle");
        angles.To = TurningLast;
        angles.Step = TurningStep;
        std::vector<TSnapshotView> turned;
        for (const TSnapshotState& state : VariedStates(view.Turning, angles))
            turned.push_back(state.View);
        const QRect turnedPart = DrawnPart(renderer, turned);
        const int turnedEnlargement = Enlargement(turnedPart);
        turned.front().Scale *= turnedEnlargement;
        TEnlargedRenderer turnedRenderer(renderer, turned.front());
        const std::vector<TShownPicture> turning = VariedPictures(
            *turnedRenderer, staging, view.Id, view.Turning, angles, QStringLiteral("turn"),
            QT_TRANSLATE_NOOP("Lesson", "%1, gedreht: %2"), turnedEnlargement, EnlargedPart(turnedPart, turnedEnlargement));
        parts.Shown += SequenceHtml(TSequenceKind::Turning, turning, labelPixels,
                                    Text(QT_TRANSLATE_NOOP("Lesson", "Die Szene dreht sich")),
                                    Text(QT_TRANSLATE_NOOP("Lesson", "Der Schieberegler dreht die Szene in Schritten von %1 "
                                                                     "Grad; \u201eAbspielen\u201c dreht sie mit zehn Bildern je "
                                                                     "Sekunde."))
                                        .arg(TurningStep));
    }
    const std::vector<TShownPicture> values = VariedPictures(*enlarged, staging, view.Id, view.Arguments, view.Values,
                                                             QStringLiteral("value"), QT_TRANSLATE_NOOP("Lesson", "%1: %2"),
                                                             enlargement, kept);
    parts.Shown += SequenceHtml(TSequenceKind::Values, values, labelPixels,
                                Text(QT_TRANSLATE_NOOP("Lesson", "Die Werte, auf die es ankommt")), Text(view.ValuesCaption));

    progress(QStringLiteral("%1: %2").arg(heading, Translated("Progress", QT_TRANSLATE_NOOP("Progress", "die Geschichte jedes Pixels"))));
    const TFrameHistory frame = ViewHistory(renderer, view);
    const QString script = folder + QStringLiteral("/history.js");
    staging.Write(script, LessonViewScript(view, frame));
    parts.Script = script;
    content.append(QJsonArray::fromStringList(view.Arguments));

    return parts;
}

struct TCompared
{
    std::unique_ptr<TEnlargedRenderer> Drawn;  // what drew them
    std::vector<TSnapshotView> Views;  // enlarged
    std::vector<QImage> Pictures;      // whole, as the views draw them
    QRect Kept;                        // the part shown of each
    int Enlargement = 1;
};

// The part of pictures that any of them draws, grown as --crop auto grows it.
QRect PicturesPart(const std::vector<QImage>& pictures, QRgb background, double scale)
{
    QRect drawn;
    for (const QImage& picture : pictures)
        drawn |= DrawnBounds(picture, background);
    return drawn.isEmpty() ? QRect(QPoint(0, 0), pictures.front().size()) : CropAround(drawn, pictures.front().size(), scale);
}

TCompared Compared(TOffscreenRenderer& renderer, std::vector<TSnapshotView> views, QRgb background)
{
    std::vector<QImage> measured;
    for (const TSnapshotView& view : views)
        measured.push_back(RenderSnapshot(renderer, view));
    const QRect part = PicturesPart(measured, background, views.front().Scale);
    TCompared compared;
    compared.Enlargement = Enlargement(part);
    for (TSnapshotView& view : views)
        view.Scale *= compared.Enlargement;
    compared.Drawn = std::make_unique<TEnlargedRenderer>(renderer, views.front());
    if (compared.Enlargement == 1) {
        compared.Pictures = measured;
    } else {
        for (const TSnapshotView& view : views) {
            compared.Pictures.push_back(RenderSnapshot(**compared.Drawn, view));
            StopIfSignalled();
        }
    }
    compared.Kept = PicturesPart(compared.Pictures, background, views.front().Scale);
    compared.Views = std::move(views);
    return compared;
}

// The tool's options for a view drawn at a lesson's enlargement.
QStringList Enlarged(QStringList arguments, const TSnapshotView& view)
{
    const qsizetype given = arguments.indexOf(QStringLiteral("--scale"));
    if (given >= 0)
        arguments.remove(given, 2);
    if (view.Scale != 1.0)
        arguments << QStringLiteral("--scale") << QString::number(view.Scale);
    return arguments;
}


// A picture cut to its part, written; data-crop says where the part lies in the tool's picture.
QString CutPictureHtml(const TStagingFolder& staging, const QString& file, const QImage& picture, const QRect& kept,
                       const QString& alternative)
{
    const QImage shown = picture.copy(kept);
    staging.Write(file, EncodedPicture(shown, TStillFormat::Png));
    return PictureHtml({file, shown.size(), alternative, {}, kept}, 0);
}

// The pictures side by side of each chapter, in a grid of the chapter's own, each with the calls
// its frame makes and, for a teacher, the tool's command.
std::map<TChapter, QString> WriteComparisons(TOffscreenRenderer& renderer, const TStagingFolder& staging,
                                             const QStringList& common, QJsonArray& content)
{
    std::map<TChapter, QString> compared;
    const QRgb background = BackgroundColour(renderer);
    int comparisons = 0;
    for (const TChapter chapter : {TChapter::Order, TChapter::Recipe, TChapter::Factors, TChapter::Linear}) {
        std::vector<const TComparisonRow*> rows;
        std::vector<TSnapshotView> views;
        for (const TComparisonRow& row : ComparisonRows)
            if (row.Chapter == chapter) {
                rows.push_back(&row);
                views.push_back(ParsedView(Words(row.View) + Words("--no-text") + common));
            }
        TCompared group = Compared(renderer, views, background);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const TComparisonRow& row = *rows[k];
            const QStringList arguments = Enlarged(Words(row.View) + Words("--no-text") + common, group.Views[k]);
            const QString picture = CutPictureHtml(staging, QStringLiteral("compare-%1.png").arg(Numbered(++comparisons)), group.Pictures[k],
                                                   group.Kept, Text(QT_TRANSLATE_NOOP("Lesson", "%1: %2")).arg(ExampleName(QString::fromLatin1(row.Example)),
                                                                                                              SceneWords(group.Views[k])));
            compared[chapter] += Filled(QStringLiteral("<figure>{{picture}}\n<figcaption>{{caption}}</figcaption>\n{{calls}}{{teachers}}</figure>\n"),
                                        {{"picture", picture},
                                         {"caption", Escaped(Text(row.Caption))},
                                         {"calls", CallsHtml(RecordedCalls(**group.Drawn, group.Views[k]))},
                                         {"teachers", TeachersHtml(arguments)}});
            content.append(QJsonArray::fromStringList(arguments));
            StopIfSignalled();
        }
    }
    for (auto& [chapter, figures] : compared)
        figures = QStringLiteral("<div class=\"compare\">\n%1</div>\n").arg(figures);
    return compared;
}

// The planes by each method, each beside the exact answer and its error map, cut to the planes and
// enlarged as pictures side by side are. Each map is the tool's own --error-map of that picture; its
// legend, cut from one of them, stands once above them.
QString WriteMethods(TOffscreenRenderer& renderer, const TStagingFolder& staging, const QStringList& common, QJsonArray& content)
{
    staging.MakeFolder(QStringLiteral("methods"));
    const QRgb background = BackgroundColour(renderer);
    std::vector<TSnapshotView> views{ParsedView(Words(MethodsView) + Words("--no-text") + common)};
    for (const TMethodRow& row : MethodRows)
        views.push_back(ParsedView(Words(MethodsView) + Words("--no-text") + common + QStringList{QStringLiteral("--oit"), QString::fromLatin1(row.Word)}));
    // The exact answer's part is the part of every method's picture: each draws the same planes.
    TSnapshotView drawn = views.front();
    {
        const QImage measured = RenderSnapshot(renderer, drawn);
        const QRect part = PicturesPart({measured}, background, drawn.Scale);
        drawn.Scale *= Enlargement(part);
    }
    const QStringList arguments = Enlarged(Words(MethodsView) + Words("--no-text") + common, drawn);
    TEnlargedRenderer enlarged(renderer, drawn);
    TOffscreenRenderer& big = *enlarged;
    const TFrameHistory history =
        ReplayFrameHistory(big, SnapshotViewState(drawn), SnapshotSpinValues(drawn), drawn.Text, drawn.Blend);
    const QImage exact = ExactPicture(big, drawn, &history);
    const int complexity = history.DepthComplexity();
    const QRect kept = PicturesPart({exact}, background, drawn.Scale);
    StopIfSignalled();
    const auto figure = [&](const QString& file, const QImage& picture, const QString& alternative, const QString& caption,
                            const QString& attributes) {
        return Filled(QStringLiteral("<figure{{attributes}}>{{picture}}\n<figcaption>{{caption}}</figcaption></figure>\n"),
                      {{"attributes", attributes},
                       {"picture", CutPictureHtml(staging, file, picture, kept, alternative)},
                       {"caption", caption}});
    };
    const QString exactAlternative = Text(QT_TRANSLATE_NOOP("Lesson", "Die exakte Antwort: %1")).arg(SceneWords(drawn));
    const QString exactFigure = figure(QStringLiteral("methods/exact.png"), exact, exactAlternative,
                          Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Die exakte Antwort: jedes Pixel f\u00fcr sich nach Tiefe "
                                                                   "sortiert und von hinten nach vorn gemischt. Hier liegen "
                                                                   "an einem Pixel bis zu %1 Schichten \u00fcbereinander: "
                                                                   "die Tiefenkomplexit\u00e4t des Bildes."))
                                      .arg(complexity)), {});
    // Beside each method the same file again, with a caption of its own.
    const QString exactBeside = Filled(QStringLiteral("<figure><img class=\"scene\" src=\"methods/exact.png\" width=\"{{width}}\" height=\"{{height}}\" alt=\"{{alt}}\" data-crop=\"{{crop}}\">\n"
                                                      "<figcaption>{{caption}}</figcaption></figure>\n"),
                                       {{"width", QString::number(kept.width())}, {"height", QString::number(kept.height())},
                                        {"alt", Escaped(exactAlternative)}, {"crop", CropText(kept)},
                                        {"caption", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Die exakte Antwort")))}});
    const QLocale locale = LanguageLocale();
    QString html;
    QString legend;
    int number = 0;
    for (const TMethodRow& row : MethodRows) {
        const QString word = QString::fromLatin1(row.Word);
        TSnapshotView view = views[static_cast<std::size_t>(number) + 1];
        view.Scale = drawn.Scale;
        const QStringList method = arguments + QStringList{QStringLiteral("--oit"), word};
        const QImage picture = RenderSnapshot(big, view);
        const TErrorFigures figures = ErrorFigures(picture, exact, complexity, word);
        const QImage map = ErrorMapPicture(picture, exact, view.Scale);
        if (legend.isEmpty()) {
            const QRect below(0, picture.height() + 1, map.width(), map.height() - picture.height() - 1);
            const QImage key = map.copy(below);
            const QRect part = DrawnBounds(key, qRgb(255, 255, 255)).adjusted(-4, -4, 4, 4) & QRect(QPoint(0, 0), key.size());
            staging.Write(QStringLiteral("methods/legend.png"), EncodedPicture(key.copy(part), TStillFormat::Png));
            legend = PictureHtml({QStringLiteral("methods/legend.png"), part.size(),
                                  Translated("Snapshot", "Abweichung von der exakten Antwort, in 1/255:") + QStringLiteral(" 0, 1\u20132, 3\u20137, 8\u201331, \u2265 32"), {}, {}},
                                 static_cast<int>(std::lround(18 * view.Scale)));
        }
        const QString name = MethodName(view.Blend);
        const QString stem = QStringLiteral("methods/%1").arg(Numbered(++number));
        html += Filled(QStringLiteral("<div class=\"method\" data-method=\"{{word}}\">\n"), {{"word", word}});
        html += figure(stem + QStringLiteral(".png"), picture, Text(QT_TRANSLATE_NOOP("Lesson", "Die Ebenen, %1")).arg(name),
                       Escaped(Text(row.Caption)), {});
        html += exactBeside;
        html += figure(stem + QStringLiteral("-error.png"), map, Text(QT_TRANSLATE_NOOP("Lesson", "Fehlerkarte: %1")).arg(name),
                       Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Fehlerkarte (%1): h\u00f6chstens %2/255 daneben, im Mittel "
                                                                "%3/255; %4 % der Pixel liegen mehr als 2/255 daneben."))
                                   .arg(name)
                                   .arg(figures.Largest)
                                   .arg(locale.toString(figures.Mean, 'f', 2), locale.toString(100.0 * figures.ShareOver2, 'f', 1))),
                       QStringLiteral(" class=\"error-map\""));
        html += TeachersHtml(method + QStringList{QStringLiteral("--error-map"), QStringLiteral("karte.png"), QStringLiteral("bild.png")});
        html += QStringLiteral("</div>\n");
        content.append(QJsonArray::fromStringList(method));
        StopIfSignalled();
    }
    // Each method's picture beside the exact answer and the method's map, one method a row.
    return QStringLiteral("<div class=\"exact\">\n%1</div>\n<figure class=\"legend\">%2</figure>\n<div class=\"methods\">\n%3</div>\n")
        .arg(exactFigure, legend, html);
}

// A chapter: its text, its pictures side by side, its view's parts, the calculator where it
// belongs, and its exercises.
QString ChapterHtml(const TChapterRow& chapter, const TViewParts& parts, const QString& compared, const QString& asked)
{
    const QString& questions = asked;
    const QString exercises =
        questions.isEmpty() ? QString()
                            : Filled(QStringLiteral("<h3>{{heading}}</h3>\n{{forms}}"),
                                     {{"heading", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Aufgaben")))}, {"forms", questions}});
    const bool calculator = chapter.Chapter == TChapter::Factors;
    return Filled(QStringLiteral("<section id=\"{{anchor}}\" class=\"chapter\" aria-labelledby=\"{{anchor}}-heading\"{{claims}}>\n"
                                 "<h2 id=\"{{anchor}}-heading\">{{heading}}</h2>\n<p>{{text}}</p>\n"
                                 "{{compared}}{{shown}}{{calculator}}{{exercises}}</section>\n"),
                  {{"anchor", chapter.Anchor},
                   {"claims", chapter.Claims.isEmpty() ? QString()
                                                       : QStringLiteral(" data-claims=\"%1\"").arg(Escaped(QString::fromUtf8(
                                                             QJsonDocument(chapter.Claims).toJson(QJsonDocument::Compact))))},
                   {"heading", Escaped(Text(chapter.Heading.constData()))},
                   {"text", Linked(Text(chapter.Text.constData()))},
                   {"compared", compared},
                   {"shown", parts.Shown},
                   {"calculator", calculator ? QStringLiteral("<div class=\"blend-calculator\"></div>\n") : QString()},
                   {"exercises", exercises}});
}

} // namespace

void WriteLesson(TOffscreenRenderer& renderer, const TSnapshotOptions& options, bool showProgress)
{
    const bool scorm = !options.Run.ScormFile.isEmpty();
    const QString target = scorm ? options.Run.ScormFile : options.Run.LessonDirectory;
    if (!scorm)
        CheckLessonTarget(target);
    const std::vector<TLessonView> views = LessonViews(options);
    // Every picture's view is read before any work, so that one the tool refuses stops the run at once.
    for (const TLessonView& view : views) {
        ParsedView(view.Arguments);
        if (!view.Turning.isEmpty())
            ParsedView(view.Turning);
    }
    const QStringList common = CommonArguments(options);
    for (const TComparisonRow& row : ComparisonRows)
        ParsedView(Words(row.View) + Words("--no-text") + common);
    for (const TMethodRow& row : MethodRows)
        ParsedView(Words(MethodsView) + Words("--no-text") + common + QStringList{QStringLiteral("--oit"), QString::fromLatin1(row.Word)});
    // The package's file is opened before any work, so that an unwritable one is refused at once.
    std::optional<TOutputFile> package;
    if (scorm)
        package.emplace(target);
    TStagingFolder staging(target);
    const auto progress = [&](const QString& what) {
        if (showProgress)
            std::fprintf(stderr, "\rmorventa-snapshot: %-60s", what.toLocal8Bit().constData());
    };

    const QString title = Text(QT_TRANSLATE_NOOP("Lesson", "Transparenz in OpenGL: eine Lektion mit Projekt MORVENTA"));
    QJsonArray content;  // what the lesson's key is made of
    std::map<QString, TViewParts> shown;
    for (std::size_t number = 0; number < views.size(); ++number)
        shown[views[number].Id] = WriteViewParts(renderer, staging, views[number], progress, content);
    progress(Translated("Progress", QT_TRANSLATE_NOOP("Progress", "Bilder")));
    std::map<TChapter, QString> compared = WriteComparisons(renderer, staging, common, content);
    progress(Translated("Progress", QT_TRANSLATE_NOOP("Progress", "Verfahren ohne Sortieren")));
    compared[TChapter::Unsorted] = WriteMethods(renderer, staging, common, content);
    staging.MakeFolder(QStringLiteral("exercises"));
    std::vector<TLessonExercise> exercises =
        MakeExercises(renderer, options, [&](const QString& name, const QByteArray& bytes) { staging.Write(name, bytes); });
    // In the order the page shows them, chapter by chapter, which the exercises' data keeps too.
    std::stable_sort(exercises.begin(), exercises.end(), [](const TLessonExercise& one, const TLessonExercise& other) {
        return ChapterNamed(one.Chapter) < ChapterNamed(other.Chapter);
    });
    std::map<TChapter, QString> asked;
    for (const TLessonExercise& exercise : exercises) {
        asked[ChapterNamed(exercise.Chapter)] += exercise.Html;
        content.append(exercise.Data);
    }

    progress(Translated("Progress", QT_TRANSLATE_NOOP("Progress", "Seite")));
    QString contents;
    QString chapters;
    const int exerciseCount = static_cast<int>(exercises.size());
    for (const TChapterRow& chapter : ChapterRows()) {
        contents += Filled(QStringLiteral("<li><a href=\"#{{anchor}}\">{{heading}}</a></li>\n"),
                           {{"anchor", chapter.Anchor}, {"heading", Escaped(Text(chapter.Heading.constData()))}});
        const TViewParts parts = !chapter.View.isEmpty() ? shown[chapter.View] : TViewParts{};
        chapters += ChapterHtml(chapter, parts, compared[chapter.Chapter], asked[chapter.Chapter]);
    }
    contents += Filled(QStringLiteral("<li><a href=\"#glossary\">{{heading}}</a></li>\n"), {{"heading", Escaped(Text(QT_TRANSLATE_NOOP("Lesson",
         "Begriffe")))}});
    chapters += GlossaryHtml();

    QStringList scripts;
    for (const TLessonView& view : views)
        scripts << shown[view.Id].Script;
    QStringList written;
    for (const char* name : PageScripts)
        if (HasResource(name))
            written << QString::fromLatin1(name);
    if (written.contains(QStringLiteral("exercises.js"))) {
        staging.Write(QStringLiteral("exercises-data.js"), ExercisesScript(exercises));
        scripts << QStringLiteral("exercises-data.js");
    }
    QString scriptTags;
    for (const QString& script : written + scripts)
        scriptTags += Filled(QStringLiteral("<script src=\"{{file}}\"></script>\n"), {{"file", script}});
    const QString page = Filled(Resource("index.html"), PageFields(options, title, contents, chapters, scriptTags,
                                                                   exerciseCount, LessonKey(content)));
    staging.Write(QStringLiteral("index.html"), page.toUtf8());
    for (const QString& name : written)
        staging.Write(name, Resource(name.toLatin1().constData()).toUtf8());
    staging.Write(QStringLiteral("lesson.css"), Resource("lesson.css").toUtf8());
    StopIfSignalled();
    if (scorm) {
        progress(Translated("Progress", QT_TRANSLATE_NOOP("Progress", "SCORM-Paket")));
        const QStringList files = LessonFiles(staging.Path());
        staging.Write(QStringLiteral("imsmanifest.xml"), ScormManifest(files, title));
        package->Commit(ZipBytes(staging.Path()));
    } else {
        staging.PutInPlace();
    }
    if (showProgress)
        std::fputs("\n", stderr);
}
