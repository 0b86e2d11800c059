// The lesson's exercises as MakeExercises makes them: each kind's answer against numbers worked by
// hand, answers of their own within a kind, and the seed taken whole.
#include "LessonExercises.h"

#include "../render/OffscreenFixture.h"
#include "PixelHistory.h"
#include "RenderSnapshot.h"

#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

TSnapshotOptions LessonOptions(const char* seed)
{
    QString problem;
    const auto options = ParseSnapshotArguments({"--lesson", "out", "--seed", seed}, problem);
    EXPECT_TRUE(options) << problem.toStdString();
    return *options;
}

class LessonExercisesTest : public OffscreenTest
{
protected:
    std::vector<TLessonExercise> Make(const char* seed)
    {
        return MakeExercises(*renderer, LessonOptions(seed),
                             [this](const QString& name, const QByteArray& bytes) { written[name] = bytes; });
    }
    std::map<QString, QByteArray> written;
};

QJsonObject DataOf(const std::vector<TLessonExercise>& exercises, const char* id)
{
    for (const TLessonExercise& exercise : exercises)
        if (exercise.Id == QLatin1String(id))
            return exercise.Data;
    ADD_FAILURE() << "no exercise " << id;
    return {};
}

QString Compact(const QJsonValue& value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace

// Seed 1 at 800 x 600, the default lesson. Every number below is worked by hand from the
// fragments the exercise states (8-bit products rounded as GL does, a sum stopping at 255).
TEST_F(LessonExercisesTest, EachKindsAnswerIsTheOneWorkedByHand)
{
    const std::vector<TLessonExercise> exercises = Make("1");
    struct Expected
    {
        const char* Id;
        const char* Answer;
        const char* Slip;  // a known slip's word and its answer, where the case has one; nullptr where
                           // the page judges the answer itself (an order's colour, a recipe's rules)
        const char* SlipAnswer;
        const char* Stated;  // a fragment as the form states it
    };
    const Expected expected[] = {
        // Red 0.70, green 0.40, blue 0.60 over (255, 255, 230): (255, 77, 69), (153, 148, 41), then
        // 0.60 · 255 = 153 blue and 0.40 · (153, 148, 41) = (61, 59, 16).
        {"colour-1", "[61,59,169]", "replaced", "[0,0,255]", "blaues Dreieck: Farbe (0, 0, 255), Alpha 0,60"},
        // Red 0.40 over (255, 255, 230): (102, 0, 0) + (153, 153, 138) = (255, 153, 138); blue 0.60:
        // (0, 0, 153) + 0.40 · (255, 153, 138) = (102, 61, 55).
        {"colour-2", "[102,61,208]", "replaced", "[0,0,255]", "rotes Dreieck: Farbe (255, 0, 0), Alpha 0,40"},
        // Opaque sphere (247, 61, 61), then two green faces at 0.60 added with src-alpha, one: green
        // 61 + 153 + 153 = 367, which stops at 255.
        {"colour-3", "[247,255,61]", "no-clamp", "[247,367,61]", "Kugel, Vorderseite: Farbe (247, 61, 61), Alpha 1,00"},
        // Depths 0.974811, 0.977371, 0.972286, 0.966128 into a buffer cleared to 1, all writing
        // depth: the second lies behind the first.
        {"depth-1", "[1,3,4]", "nearest", "[4]", "Kugel, R\u00fcckseite: Farbe (193, 61, 61), Alpha 1,00, Tiefe 0,977371"},
        // Seed 1 gives Value1 = 4: even, so the opaque red triangle comes last and covers.
        {"order-1", "\"blue_triangle,red_triangle\"", nullptr, nullptr, "rotes Dreieck mit Farbe (255, 0, 0) und Alpha 1,00"},
        // Two faces at 0.40 over (255, 255, 230): (24, 102, 24) + (153, 153, 138) = (177, 255, 162),
        // then (24, 68, 24) + (106, 153, 97); with depth writes on the second face is discarded.
        {"depth-write-1", "[130,221,121]", "depth-write-on", "[177,255,162]", "Fl\u00e4che 4 (unten): Farbe (61, 170, 61), Alpha 0,40"},
        // The red triangle is opaque at Value1 = 20; green and blue lie in its plane.
        {"recipe-2", "[\"clear\",\"red_triangle\",\"depth-write-off\",\"green_triangle\",\"blue_triangle\",\"depth-write-on\"]",
         nullptr, nullptr, "rotes Dreieck zeichnen (opak)"},
    };
    for (const Expected& one : expected) {
        SCOPED_TRACE(one.Id);
        const QJsonObject data = DataOf(exercises, one.Id);
        EXPECT_EQ(Compact(data["answer"]).toStdString(), one.Answer);
        bool found = one.Slip == nullptr;
        for (const QJsonValue slip : data["slips"].toArray())
            if (one.Slip != nullptr && slip["slip"].toString() == QLatin1String(one.Slip)) {
                found = true;
                EXPECT_EQ(Compact(slip["answer"]).toStdString(), one.SlipAnswer);
                EXPECT_FALSE(slip["hint"].toString().isEmpty());
            }
        EXPECT_TRUE(found) << (one.Slip != nullptr ? one.Slip : "");
        EXPECT_EQ(data["hints"].toArray().size(), 2);
        EXPECT_FALSE(data["solution"].toArray().isEmpty());
        for (const TLessonExercise& exercise : exercises)
            if (exercise.Id == QLatin1String(one.Id)) {
                EXPECT_TRUE(exercise.Html.contains(QString::fromUtf8(one.Stated))) << exercise.Html.toStdString();
                // The form states no verdict of the depth test: those are the exercise.
                EXPECT_FALSE(exercise.Html.contains(QStringLiteral("Tiefentest bestanden")));
                EXPECT_FALSE(exercise.Html.contains(QStringLiteral("Tiefentest nicht bestanden")));
            }
    }
    // The page judges an order by recomputing it from the fragments as drawn, and a recipe by each
    // step's role and depth: red opaque at Value1 = 20, green and blue equally deep in its plane.
    const QJsonObject order = DataOf(exercises, "order-1")["order"].toObject();
    EXPECT_EQ(Compact(order["final"]).toStdString(), "[255,0,0]");
    EXPECT_EQ(Compact(order["fragments"]["red_triangle"]["source"]).toStdString(), "[255,0,0]");
    EXPECT_EQ(order["fragments"]["blue_triangle"]["alpha"].toDouble(), 0.5);
    std::map<QString, QJsonObject> items;
    for (const QJsonValue item : DataOf(exercises, "recipe-2")["items"].toArray())
        items[item["id"].toString()] = item.toObject();
    EXPECT_EQ(items["red_triangle"]["role"].toString().toStdString(), "opaque");
    EXPECT_EQ(items["green_triangle"]["role"].toString().toStdString(), "transparent");
    EXPECT_EQ(items["blue_triangle"]["role"].toString().toStdString(), "transparent");
    EXPECT_EQ(items["green_triangle"]["depth"], items["blue_triangle"]["depth"]);
    EXPECT_EQ(items["clear"]["role"].toString().toStdString(), "clear");
    EXPECT_EQ(items["depth-write-off"]["role"].toString().toStdString(), "mask-off");
    EXPECT_EQ(items["depth-write-on"]["role"].toString().toStdString(), "mask-on");
    // Only the oit exercises show pictures, the method's and the exact answer, whose colours are the
    // question; the others state their scene and pixel in words.
    std::size_t pictures = 0;
    for (const TLessonExercise& exercise : exercises)
        if (exercise.Kind == TExerciseKind::Oit) {
            EXPECT_TRUE(written.count(QStringLiteral("exercises/%1-method.png").arg(exercise.Id))) << exercise.Id.toStdString();
            EXPECT_TRUE(written.count(QStringLiteral("exercises/%1-exact.png").arg(exercise.Id))) << exercise.Id.toStdString();
            pictures += 2;
        } else {
            EXPECT_FALSE(exercise.Html.contains(QStringLiteral("<img"))) << exercise.Id.toStdString();
        }
    EXPECT_EQ(written.size(), pictures);
    // Every scene in words, its command only for teachers, in a details element closed at first.
    for (const TLessonExercise& exercise : exercises) {
        SCOPED_TRACE(exercise.Id.toStdString());
        const QString html = exercise.Html;
        const qsizetype teachers = html.indexOf(QStringLiteral("<details class=\"teachers\"><summary>F\u00fcr Lehrkr\u00e4fte</summary>"));
        ASSERT_GE(teachers, 0);
        EXPECT_EQ(html.indexOf(QStringLiteral("--")), html.indexOf(QStringLiteral("--"), teachers)) << "a command outside the details";
        EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("Die Szene: (Beispiel 9\\.[1-4]|Drei Ebenen), Wert1 bis Wert3 = \\d+, \\d+, \\d+"))));
        EXPECT_FALSE(html.contains(QStringLiteral("Value")));
    }
    // The first chapter teaches blending before the depth test: its exercises' fragments say nothing
    // of it. The exercise at the end of the chapter on factors names its pair with each fragment.
    for (const TLessonExercise& exercise : exercises) {
        if (exercise.Chapter == QLatin1String("factors")) {
            EXPECT_TRUE(exercise.Html.contains(QStringLiteral("Mischen an mit glBlendFunc(GL_SRC_ALPHA, GL_ONE)"))) << exercise.Id.toStdString();
        }
    }
    for (const TLessonExercise& exercise : exercises)
        if (exercise.Chapter == QLatin1String("alpha")) {
            const QString body = exercise.Html.left(exercise.Html.indexOf(QStringLiteral("<details")));
            EXPECT_FALSE(exercise.Html.contains(QStringLiteral("Tiefe"))) << exercise.Id.toStdString();
            for (const QJsonValue line : exercise.Data["solution"].toArray())
                EXPECT_FALSE(line.toString().contains(QStringLiteral("Tiefe"))) << line.toString().toStdString();
            EXPECT_FALSE(body.contains(QStringLiteral("glBlendFunc"))) << exercise.Id.toStdString();
        }
}

TEST_F(LessonExercisesTest, EveryKindTwiceAndNoTwoOfAKindShareAnAnswer)
{
    const std::vector<TLessonExercise> exercises = Make("7");
    std::map<TExerciseKind, std::vector<QJsonValue>> answers;
    for (const TLessonExercise& exercise : exercises) {
        EXPECT_TRUE(exercise.Html.startsWith(QStringLiteral("<form class=\"exercise\" id=\"exercise-%1\" data-id=\"%1\" data-kind=\"")
                                                 .arg(exercise.Id)));
        EXPECT_TRUE(exercise.Html.contains(QStringLiteral("class=\"verdict\" role=\"status\"")));
        answers[exercise.Kind].push_back(exercise.Data["answer"]);
    }
    ASSERT_EQ(answers.size(), 6U);
    for (const auto& [kind, list] : answers) {
        EXPECT_GE(list.size(), 2U);
        for (std::size_t k = 0; k < list.size(); ++k)
            for (std::size_t l = k + 1; l < list.size(); ++l) {
                if (kind == TExerciseKind::Colour || kind == TExerciseKind::DepthWrite) {
                    int apart = 0;
                    for (int channel = 0; channel < 3; ++channel)
                        apart = std::max(apart, std::abs(list[k].toArray()[channel].toInt() - list[l].toArray()[channel].toInt()));
                    EXPECT_GT(apart, 2) << Compact(list[k]).toStdString();
                } else {
                    EXPECT_NE(list[k], list[l]) << Compact(list[k]).toStdString();
                }
            }
    }
}

// The oit exercises of two seeds. At every marked place the test reads the method's picture and the
// exact answer as the tool draws them for the exercise's view; the answer is the place where the
// two lie farthest apart, 4/255 farther than at any other. Each place is named by its fragments
// front to back, as their window depths order them; a method that keeps the two nearest layers,
// or the nearest and the farthest, can only err where three lie over each other.
TEST_F(LessonExercisesTest, AnOitExercisesAnswerIsThePlaceWhereItsMethodErrsMost)
{
    for (const char* seed : {"1", "5"}) {
        int oit = 0;
        for (const TLessonExercise& exercise : Make(seed)) {
            if (exercise.Kind != TExerciseKind::Oit)
                continue;
            ++oit;
            SCOPED_TRACE(std::string("seed ") + seed + ", " + exercise.Id.toStdString());
            QStringList arguments;
            for (const QJsonValue argument : exercise.Data["view"].toArray())
                arguments << argument.toString();
            QString problem;
            const auto parsed = ParseSnapshotArguments(arguments + QStringList{QStringLiteral("-")}, problem);
            ASSERT_TRUE(parsed) << problem.toStdString();
            const TSnapshotView& view = parsed->View;
            const QImage method = RenderSnapshot(*renderer, view).convertToFormat(QImage::Format_RGB32);
            const QImage exact = ExactPicture(*renderer, view, nullptr).convertToFormat(QImage::Format_RGB32);
            const QJsonArray crossings = exercise.Data["crossings"].toArray();
            ASSERT_GE(crossings.size(), 3);
            std::vector<std::pair<int, QString>> differences;
            std::map<QString, int> layers;
            for (const QJsonValue crossing : crossings) {
                const int x = crossing["pixel"][0].toInt();
                const int y = crossing["pixel"][1].toInt();
                const QRgb mine = method.pixel(x, y);
                const QRgb right = exact.pixel(x, y);
                EXPECT_EQ(Compact(crossing["method"]).toStdString(),
                          QStringLiteral("[%1,%2,%3]").arg(qRed(mine)).arg(qGreen(mine)).arg(qBlue(mine)).toStdString());
                EXPECT_EQ(Compact(crossing["exact"]).toStdString(),
                          QStringLiteral("[%1,%2,%3]").arg(qRed(right)).arg(qGreen(right)).arg(qBlue(right)).toStdString());
                const int difference = std::max({std::abs(qRed(mine) - qRed(right)), std::abs(qGreen(mine) - qGreen(right)),
                                                 std::abs(qBlue(mine) - qBlue(right))});
                EXPECT_EQ(crossing["difference"].toInt(), difference);
                TPixelHistory history = ReplayPixelHistory(*renderer, SnapshotViewState(view), SnapshotSpinValues(view),
                                                           view.Text, x, y, AsDrawn(view.Blend));
                std::sort(history.Fragments.begin(), history.Fragments.end(),
                          [](const TFragment& a, const TFragment& b) { return a.WindowDepth < b.WindowDepth; });
                QStringList parts;
                for (const TFragment& fragment : history.Fragments)
                    parts << QString::fromLatin1(DrawStepRow(fragment.Step).Id);
                EXPECT_EQ(crossing["value"].toString().toStdString(), parts.join('>').toStdString());
                differences.emplace_back(difference, crossing["value"].toString());
                layers[crossing["value"].toString()] = static_cast<int>(parts.size());
            }
            std::sort(differences.rbegin(), differences.rend());
            EXPECT_EQ(exercise.Data["answer"].toString().toStdString(), differences[0].second.toStdString());
            EXPECT_GE(differences[0].first - differences[1].first, 4);
            const QString word = arguments[arguments.indexOf(QStringLiteral("--oit")) + 1];
            if (word == QLatin1String("peel:2") || word == QLatin1String("dual-peel:1") || word == QLatin1String("lists:2")) {
                EXPECT_EQ(layers[exercise.Data["answer"].toString()], 3) << word.toStdString();
            }
            // The place where the method comes nearest is the slip of reading the question backwards.
            int least = -1;
            for (const QJsonValue slip : exercise.Data["slips"].toArray())
                if (slip["slip"].toString() == QLatin1String("least"))
                    for (const auto& [difference, value] : differences)
                        if (value == slip["answer"].toString())
                            least = difference;
            EXPECT_EQ(least, differences.back().first);
            // The worked solution ends in a line of its own, never in a lead-in with nothing after it.
            const QJsonArray solution = exercise.Data["solution"].toArray();
            ASSERT_FALSE(solution.isEmpty());
            EXPECT_FALSE(solution.last().toString().endsWith(':')) << solution.last().toString().toStdString();
            // The method's own rule stands with the question, with its number where it has one; the
            // pictures, which would show the answer at a glance, wait hidden for the verdict.
            const qsizetype ruleAt = exercise.Html.indexOf(QStringLiteral("<p class=\"method-rule\">"));
            ASSERT_GE(ruleAt, 0);
            const QString rule = exercise.Html.mid(ruleAt, exercise.Html.indexOf(QStringLiteral("</p>"), ruleAt) - ruleAt);
            EXPECT_FALSE(rule.contains(QStringLiteral("%1")));
            if (word.contains(':')) {
                EXPECT_TRUE(rule.contains(word.section(':', 1))) << rule.toStdString();
            }
            const qsizetype revealAt = exercise.Html.indexOf(QStringLiteral("<div class=\"reveal\" hidden>"));
            EXPECT_GT(revealAt, exercise.Html.indexOf(QStringLiteral("class=\"verdict\"")));
            EXPECT_GT(exercise.Html.indexOf(QStringLiteral("-method.png")), revealAt);
            EXPECT_GT(exercise.Html.indexOf(QStringLiteral("-exact.png")), revealAt);
        }
        EXPECT_EQ(oit, 5) << "one for each method but drawn and exact";
    }
}

// 268435459 is 3 + 2^28: times 16 both seeds once gave the same number.
TEST_F(LessonExercisesTest, SeedsThatDifferOnlyInTheTopBitsGiveOtherExercises)
{
    const QByteArray three = ExercisesScript(Make("3"));
    const QByteArray other = ExercisesScript(Make("268435459"));
    EXPECT_FALSE(three == other) << "seeds 3 and 268435459 give the same exercises";
    EXPECT_TRUE(ExercisesScript(Make("3")) == three) << "the same seed, the same exercises";
}

TEST(LessonSeed, TakesEveryUnsigned32BitNumberAndRefusesMoreWithOneLine)
{
    QString problem;
    const auto largest = ParseSnapshotArguments({"--lesson", "out", "--seed", "4294967295"}, problem);
    ASSERT_TRUE(largest) << problem.toStdString();
    EXPECT_EQ(largest->Run.Seed, 4294967295U);
    for (const char* seed : {"4294967296", "-1", "99999999999999999999"}) {
        problem.clear();
        EXPECT_FALSE(ParseSnapshotArguments({"--lang", "en", "--lesson", "out", "--seed", seed}, problem)) << seed;
        EXPECT_TRUE(problem.contains(QStringLiteral("is not a whole number from 0 to 4294967295"))) << problem.toStdString();
        EXPECT_FALSE(problem.contains('\n'));
    }
}
