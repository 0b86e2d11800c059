// The lesson: its four views, every pixel's history packed for the page, the exercises, the page
// itself, and how the whole is put in place as a folder or a SCORM package.
#include "Lesson.h"

#include "Language.h"
#include "LessonExercises.h"
#include "PictureRun.h"
#include "PixelHistory.h"
#include "PixelReport.h"
#include "RenderSnapshot.h"
#include "SnapshotOutput.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <webp/decode.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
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

// One view of the lesson: its id, the morventa-snapshot arguments that draw it, and what the
// lesson shows of it besides the picture.
struct TLessonView
{
    QString Id;
    QStringList Arguments;  // the view itself, size, scale and language included
    QStringList Turning;    // the view's options for its animation, before --vary angle
    QString ValuesVary;     // the --vary of its sheet of values, and the sheet's columns
    int ValuesColumns = 0;
    bool BlendSheet = false;              // with a sheet of other blend factors
    const char* Explanation = nullptr;    // German, translated in the context "Lesson"
    const char* ValuesCaption = nullptr;  // the same, of the sheet of values
};

// Each example's view, chosen to show its point, and what the lesson shows of it.
struct TExampleRow
{
    const char* Id;
    const char* View;        // morventa-snapshot options, blank-separated
    const char* Turning;     // the same for its animation, which turns it once round
    const char* ValuesVary;  // the parameter that matters, over its range
    int ValuesColumns;
    bool BlendSheet;
    const char* Explanation;    // translated in the context "Lesson"
    const char* ValuesCaption;  // the same
};

const TExampleRow ExampleRows[] = {
    {"9.1", "--example 9.1 --values 1,0,0", "--example 9.1 --values 1,0,0 --motion y", "value1=1:2:1", 2, false,
     QT_TRANSLATE_NOOP("Lesson", "Ohne Tiefentest liegt das zuletzt gezeichnete Dreieck oben. Bei ungeradem Value1 kommt "
                                 "das halbtransparente blaue Dreieck zuletzt: in der \u00dcberlappung mischen sich Rot und "
                                 "Blau. Bei geradem Value1 deckt das opake rote Dreieck das blaue zu."),
     QT_TRANSLATE_NOOP("Lesson", "Value1 ungerade und gerade: die Reihenfolge entscheidet.")},
    {"9.2", "--example 9.2 --values 20,10,10", "--example 9.2 --values 20,10,10 --motion y", "value3=0:20:5", 5, true,
     QT_TRANSLATE_NOOP("Lesson", "Drei Dreiecke, immer rot, gr\u00fcn, blau gezeichnet; ihre Alphawerte sind Value1 bis "
                                 "Value3 mal 0,05. Jedes sp\u00e4tere Dreieck mischt sich mit dem, was schon da ist."),
     QT_TRANSLATE_NOOP("Lesson", "Value3 von 0 bis 20: das blaue Dreieck von durchsichtig bis opak.")},
    {"9.3", "--example 9.3 --values 10,0,0 --motion y --angle 60", "--example 9.3 --values 10,0,0 --motion y",
     "value1=0:20:5", 5, false,
     QT_TRANSLATE_NOOP("Lesson", "Erst die opake Kugel, dann der transparente W\u00fcrfel: wo der W\u00fcrfel vor der Kugel "
                                 "liegt, scheint sie durch; wo er dahinter liegt, verdeckt ihn der Tiefentest."),
     QT_TRANSLATE_NOOP("Lesson", "Value1 von 0 bis 20: der W\u00fcrfel von durchsichtig bis opak.")},
    {"9.4", "--example 9.4 --values 10,0,0 --motion all --angle 30", "--example 9.4 --values 10,0,0 --motion all",
     "value1=0:20:5", 5, false,
     QT_TRANSLATE_NOOP("Lesson", "Eine kleine opake Kugel in einem transparenten W\u00fcrfel; bei Value1 = 20 ist der "
                                 "W\u00fcrfel undurchsichtig und die Kugel verschwindet. Welche W\u00fcrfelfl\u00e4chen sich "
                                 "mischen, entscheidet die Reihenfolge, in der sie gezeichnet werden."),
     QT_TRANSLATE_NOOP("Lesson", "Value1 von 0 bis 20: der W\u00fcrfel von durchsichtig bis opak.")},
};

// The four factor pairs that the sheet of other blend factors compares.
const char* const BlendPairs = "blend=src-alpha,one-minus-src-alpha;one,one-minus-src-alpha;dst-color,zero;zero,one-minus-src-color";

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

// One picture run of the lesson into the staging folder.
void RenderInto(TOffscreenRenderer& renderer, const QStringList& arguments, const QString& output)
{
    QString problem;
    const auto options = ParseSnapshotArguments(arguments + QStringList{output}, problem);
    if (!options)
        throw OutputError(problem.toStdString());
    RunPictures(renderer, *options, false);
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
        {QStringLiteral("none"), Text(QT_TRANSLATE_NOOP("Lesson", "Kein Fragment erreicht dieses Pixel; es zeigt den Hintergrund."))},
        {QStringLiteral("truncated"), Text(QT_TRANSLATE_NOOP("Lesson", "Nach %1 Fragmenten abgeschnitten."))},
        {QStringLiteral("sorted"), Text(QT_TRANSLATE_NOOP("Lesson", "Von hinten nach vorn gemischt w\u00e4re es %1."))},
        {QStringLiteral("right"), Text(QT_TRANSLATE_NOOP("Lesson", "Richtig: Das Pixel hat die Farbe %1."))},
        {QStringLiteral("wrong"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Nicht richtig: %1 liegt mehr als 2 von der Farbe %2 entfernt. So entsteht sie:"))},
        {QStringLiteral("invalid"), Text(QT_TRANSLATE_NOOP("Lesson", "Bitte drei ganze Zahlen von 0 bis 255 eingeben."))},
        {QStringLiteral("loading"), Text(QT_TRANSLATE_NOOP("Lesson", "Die Geschichte wird geladen \u2026"))},
    };
    const QJsonObject exercises = ExerciseTexts();
    for (auto text = exercises.begin(); text != exercises.end(); ++text)
        texts.insert(text.key(), text.value());
    return texts;
}

// A figure of a view's section besides its picture: its file, the options that draw it (the output
// follows), its heading, its text alternative and its caption.
struct TFigure
{
    QString File;
    QStringList Arguments;
    QString Heading, Alternative, Caption;
};

std::vector<TFigure> Figures(const TLessonView& view)
{
    std::vector<TFigure> figures{
        {QStringLiteral("steps.png"), view.Arguments + Words("--vary step --sheet 4"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Schritt f\u00fcr Schritt")),
         Text(QT_TRANSLATE_NOOP("Lesson", "Beispiel %1 nach jedem seiner Zeichenschritte")).arg(view.Id),
         Text(QT_TRANSLATE_NOOP("Lesson", "Das Bild nach jedem Zeichenschritt; jede W\u00fcrfelfl\u00e4che ist ein Schritt."))},
        {QStringLiteral("turning.webp"), view.Turning + Words("--vary angle=0:350:10 --animate"),
         Text(QT_TRANSLATE_NOOP("Lesson", "Die Szene dreht sich")),
         Text(QT_TRANSLATE_NOOP("Lesson", "Beispiel %1, einmal ganz gedreht")).arg(view.Id),
         Text(QT_TRANSLATE_NOOP("Lesson", "In Schritten von 10 Grad, zehn Bilder je Sekunde."))},
        {QStringLiteral("values.png"),
         view.Arguments + QStringList{QStringLiteral("--vary"), view.ValuesVary, QStringLiteral("--sheet"),
                                      QString::number(view.ValuesColumns), QStringLiteral("--crop"), QStringLiteral("auto")},
         Text(QT_TRANSLATE_NOOP("Lesson", "Die Werte, auf die es ankommt")), Text(view.ValuesCaption), Text(view.ValuesCaption)},
    };
    if (view.BlendSheet)
        figures.push_back(
            {QStringLiteral("blend.png"),
             view.Arguments + QStringList{QStringLiteral("--vary"), QString::fromLatin1(BlendPairs)} + Words("--sheet 4 --crop auto"),
             Text(QT_TRANSLATE_NOOP("Lesson", "Andere Mischfaktoren")),
             Text(QT_TRANSLATE_NOOP("Lesson", "Beispiel %1 mit vier Paaren von Mischfaktoren")).arg(view.Id),
             Text(QT_TRANSLATE_NOOP("Lesson", "Dieselben Dreiecke mit anderen Faktoren f\u00fcr Quelle und Ziel, wie im "
                                              "Mischlabor des Programms."))});
    return figures;
}

// A figure's arguments with its sheet narrowed, one column at a time, until the tool would make
// it: wide pictures make a sheet of several columns wider than a sheet may be. What the tool says
// of it in one column, where even that cannot be made; empty when it can.
QString FitFigure(TFigure& figure)
{
    const qsizetype sheet = figure.Arguments.indexOf(QStringLiteral("--sheet"));
    for (;;) {
        QString problem;
        if (ParseSnapshotArguments(figure.Arguments + QStringList{figure.File}, problem))
            return {};
        const int columns = sheet >= 0 ? figure.Arguments.at(sheet + 1).toInt() : 0;
        if (columns <= 1)
            return problem.mid(problem.indexOf(QStringLiteral(": ")) + 2);  // without the option it names
        figure.Arguments[sheet + 1] = QString::number(columns - 1);
    }
}

// Every view's figures, each fitted to the lesson's size, before any picture is made; a size at
// which one of them cannot be made is refused at once.
std::vector<std::vector<TFigure>> FittedFigures(const std::vector<TLessonView>& views, const TSnapshotOptions& options)
{
    std::vector<std::vector<TFigure>> fitted;
    for (const TLessonView& view : views) {
        fitted.push_back(Figures(view));
        for (TFigure& figure : fitted.back())
            if (const QString problem = FitFigure(figure); !problem.isEmpty()) {
                const QSize size = options.View.PixelSize();
                throw OutputError(ErrorLine(QT_TRANSLATE_NOOP("Errors", "--size %1x%2: zu gro\u00df f\u00fcr eine Lektion, deren Bild %3/%4 sich in dieser Gr\u00f6\u00dfe nicht machen l\u00e4sst (%5)"))
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(view.Id, figure.File, problem)
                                      .toStdString());
            }
    }
    return fitted;
}

// A figure of the lesson: a picture with its text alternative and caption.
QString FigureHtml(const QString& source, QSize size, const QString& alternative, const QString& caption)
{
    return QStringLiteral("<figure><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">"
                          "<figcaption>%5</figcaption></figure>\n")
        .arg(source)
        .arg(size.width())
        .arg(size.height())
        .arg(Escaped(alternative), Escaped(caption));
}

// A written picture's size from its header: a WebP's, animated too, through libwebp, which Qt
// reads only with a plugin; any other through Qt.
QSize PictureSize(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray head = file.read(64);
    int width = 0;
    int height = 0;
    if (WebPGetInfo(reinterpret_cast<const uint8_t*>(head.constData()), static_cast<size_t>(head.size()), &width, &height) != 0)
        return {width, height};
    return QImageReader(path).size();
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
    for (const TExampleRow& row : ExampleRows)
        views.push_back({QString::fromLatin1(row.Id), Words(row.View) + common, Words(row.Turning) + common,
                         QString::fromLatin1(row.ValuesVary), row.ValuesColumns, row.BlendSheet, row.Explanation,
                         row.ValuesCaption});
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

// The page's fields by name, filled into its template in one pass: a value is never searched for
// fields itself, so a text with braces in it stays as written. A field the template names and the
// map lacks is a mistake in this file, found at once by any run.
using TFields = std::map<QString, QString>;

QString Filled(const QString& pattern, const TFields& fields)
{
    static const QRegularExpression Field(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    QString result;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = Field.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto value = fields.find(match.captured(1));
        if (value == fields.end())
            throw std::logic_error("the lesson's template names the unknown field " + match.captured(1).toStdString());
        result += QStringView(pattern).mid(done, match.capturedStart() - done);
        result += value->second;
        done = match.capturedEnd();
    }
    return result + pattern.mid(done);
}

// A view's section: its explanation, the explorer and its figures.
const QString ViewSectionTemplate = QStringLiteral(
    "<section id=\"{{anchor}}\" aria-labelledby=\"{{anchor}}-heading\">\n<h2 id=\"{{anchor}}-heading\">{{heading}}</h2>\n"
    "<p>{{explanation}}</p>\n"
    "{{explorer}}"
    "{{figures}}"
    "</section>\n");

// A view's picture, whose pixels the reader picks to see each one's history.
QString ExplorerHtml(const TLessonView& view, QSize picture)
{
    return Filled(QStringLiteral("<h3>{{heading}}</h3>\n<p class=\"how\">{{how}}</p>\n"
                                 "<div class=\"explorer\" data-view=\"{{view}}\">\n"
                                 "<div class=\"frame\" tabindex=\"0\" role=\"group\" aria-label=\"{{label}}\">"
                                 "<img src=\"{{view}}/picture.png\" width=\"{{width}}\" height=\"{{height}}\" alt=\"{{alt}}\">"
                                 "<span class=\"marker\" hidden></span></div>\n"
                                 "<div class=\"pixel-history\" aria-live=\"polite\"></div>\n</div>\n"),
                  {{"heading", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Das Bild und die Geschichte jedes Pixels")))},
                   {"how", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Klicken Sie auf ein Pixel, oder gehen Sie mit der "
                                                                    "Tabulatortaste auf das Bild und bewegen Sie die "
                                                                    "Markierung mit den Pfeiltasten (mit Umschalt zehn "
                                                                    "Pixel weit). Darunter steht, welche Fragmente das "
                                                                    "Pixel erreichen und wie sich seine Farbe ergibt.")))},
                   {"view", view.Id},
                   {"label", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Pixel von Beispiel %1 erkunden")).arg(view.Id))},
                   {"width", QString::number(picture.width())},
                   {"height", QString::number(picture.height())},
                   {"alt", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Beispiel %1, wie das Programm es zeichnet: %2"))
                                       .arg(view.Id, view.Arguments.join(' ')))}});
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

// The fields of the page's template, index.html.
TFields PageFields(const TSnapshotOptions& options, const QString& title, const QString& contents,
                   const QString& sections, const QString& scripts, int exercises)
{
    return {
        {"lang", LanguageWord(options.Run.Language)},
        {"title", Escaped(title)},
        {"intro", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Vier Beispiele zeigen, wie OpenGL transparente Fl\u00e4chen mit "
                                                           "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) mischt: neue "
                                                           "Farbe = Alpha \u00b7 Quelle + (1 \u2212 Alpha) \u00b7 vorher, f\u00fcr "
                                                           "jeden Kanal. Bei jedem Bild zeigt ein Klick auf ein Pixel, welche "
                                                           "Fragmente es erreichen und wie seine Farbe entsteht; die Aufgaben "
                                                           "pr\u00fcfen Ihre Rechnung.")))},
        {"contents", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Inhalt")))},
        {"toc", contents},
        {"scoreLabel", Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Richtig gel\u00f6ste Aufgaben:")))},
        {"exercises", QString::number(exercises)},
        {"texts", Escaped(QString::fromUtf8(QJsonDocument(PageTexts()).toJson(QJsonDocument::Compact)))},
        {"sections", sections},
        {"scripts", scripts},
    };
}

} // namespace

void WriteLesson(TOffscreenRenderer& renderer, const TSnapshotOptions& options, bool showProgress)
{
    const bool scorm = !options.Run.ScormFile.isEmpty();
    const QString target = scorm ? options.Run.ScormFile : options.Run.LessonDirectory;
    if (!scorm)
        CheckLessonTarget(target);
    const std::vector<TLessonView> views = LessonViews(options);
    const std::vector<std::vector<TFigure>> fittedFigures = FittedFigures(views, options);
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
    QString sections;
    QString contents;
    QStringList scripts;
    int exercises = 0;
    for (std::size_t number = 0; number < views.size(); ++number) {
        const TLessonView& view = views[number];
        const QString folder = view.Id;
        const QString heading = Text(QT_TRANSLATE_NOOP("Lesson", "Beispiel %1")).arg(view.Id);
        progress(QStringLiteral("%1: %2").arg(heading, Translated("Progress", QT_TRANSLATE_NOOP("Progress", "Bilder"))));
        if (!QDir(staging.Path()).mkdir(folder))
            FailWith(target, errno);
        RenderInto(renderer, view.Arguments, staging.Path(folder + QStringLiteral("/picture.png")));
        const std::vector<TFigure>& figures = fittedFigures[number];
        for (const TFigure& figure : figures)
            RenderInto(renderer, figure.Arguments, staging.Path(folder + '/' + figure.File));

        progress(QStringLiteral("%1: %2").arg(heading, Translated("Progress", QT_TRANSLATE_NOOP("Progress", "die Geschichte jedes Pixels"))));
        const TFrameHistory frame = ViewHistory(renderer, view);
        const QString script = folder + QStringLiteral("/history.js");
        staging.Write(script, LessonViewScript(view, frame));
        scripts << script;

        const QImage picture(staging.Path(folder + QStringLiteral("/picture.png")));
        const QString anchor = QStringLiteral("example-%1").arg(view.Id).replace('.', '-');
        contents += Filled(QStringLiteral("<li><a href=\"#{{anchor}}\">{{heading}}</a></li>\n"),
                           {{"anchor", anchor}, {"heading", Escaped(heading)}});
        QString figuresHtml;
        for (const TFigure& figure : figures) {
            const QString file = folder + '/' + figure.File;
            figuresHtml += Filled(QStringLiteral("<h3>{{heading}}</h3>\n"), {{"heading", Escaped(figure.Heading)}}) +
                           FigureHtml(file, PictureSize(staging.Path(file)), figure.Alternative, figure.Caption);
        }
        sections += Filled(ViewSectionTemplate, {{"anchor", anchor},
                                                 {"heading", Escaped(heading)},
                                                 {"explanation", Escaped(Text(view.Explanation))},
                                                 {"explorer", ExplorerHtml(view, picture.size())},
                                                 {"figures", figuresHtml}});
    }

    // The exercises, on views of their own, after the examples.
    progress(Text(QT_TRANSLATE_NOOP("Lesson", "Aufgaben")));
    if (!QDir(staging.Path()).mkdir(QStringLiteral("exercises")))
        FailWith(target, errno);
    const std::vector<TLessonExercise> made =
        MakeExercises(renderer, options, [&staging](const QString& name, const QByteArray& bytes) { staging.Write(name, bytes); });
    exercises = static_cast<int>(made.size());
    contents += QStringLiteral("<li><a href=\"#exercises\">%1</a></li>\n").arg(Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Aufgaben"))));
    sections += QStringLiteral("<section id=\"exercises\" aria-labelledby=\"exercises-heading\">\n<h2 id=\"exercises-heading\">%1</h2>\n")
                    .arg(Escaped(Text(QT_TRANSLATE_NOOP("Lesson", "Aufgaben"))));
    for (const TLessonExercise& exercise : made)
        sections += exercise.Html;
    sections += QStringLiteral("</section>\n");
    staging.Write(QStringLiteral("exercises-data.js"), ExercisesScript(made));
    scripts << QStringLiteral("exercises-data.js");

    progress(Translated("Progress", QT_TRANSLATE_NOOP("Progress", "Seite")));
    QString scriptTags;
    for (const QString& script : scripts)
        scriptTags += Filled(QStringLiteral("<script src=\"{{file}}\"></script>\n"), {{"file", script}});
    const QString page = Filled(Resource("index.html"), PageFields(options, title, contents, sections, scriptTags, exercises));
    staging.Write(QStringLiteral("index.html"), page.toUtf8());
    staging.Write(QStringLiteral("blend-model.js"), Resource("blend-model.js").toUtf8());
    staging.Write(QStringLiteral("lesson.js"), Resource("lesson.js").toUtf8());
    staging.Write(QStringLiteral("exercises.js"), Resource("exercises.js").toUtf8());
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
