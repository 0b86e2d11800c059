// The frame as a list of steps, and every client working from the list: the history's steps, the
// sorted order, --vary step, a replay of a changed list, the lesson's calls and the --steps JSON.
#include "OffscreenFixture.h"
#include "FrameSteps.h"
#include "LessonCalls.h"
#include "PixelHistory.h"
#include "PixelReport.h"
#include "RenderSnapshot.h"
#include "SnapshotOptions.h"
#include "StepsJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <random>
#include <set>

namespace {

using FrameStepsTest = SizedOffscreenTest<240, 180>;

const char* const ExampleWords[] = {"none", "9.1", "9.2", "9.3", "9.4", "planes"};

// A random view of one of the examples, with a lab set-up now and then, as the tool reads it.
TSnapshotView RandomView(std::mt19937& random, const char* example)
{
    QStringList arguments{QStringLiteral("--example"), QString::fromLatin1(example), QStringLiteral("--values"),
                          QStringLiteral("%1,%2,%3").arg(random() % 25).arg(random() % 25).arg(random() % 25),
                          QStringLiteral("--size"), QStringLiteral("240x180")};
    const char* motions[] = {"x", "y", "z", "all"};
    if (random() % 4 != 0)
        arguments << QStringLiteral("--motion") << QString::fromLatin1(motions[random() % 4]) << QStringLiteral("--angle")
                  << QString::number(random() % 360);
    const char* views[] = {"front", "front-right", "front-top", "front-right-top"};
    arguments << QStringLiteral("--view") << QString::fromLatin1(views[random() % 4]);
    if (random() % 3 == 0)
        arguments << QStringLiteral("--projection") << QStringLiteral("parallel");
    if (random() % 3 == 0)
        arguments << QStringLiteral("--axes");
    switch (random() % 4) {
    case 0: arguments << QStringLiteral("--order") << QStringLiteral("sorted"); break;
    case 1: arguments << QStringLiteral("--depth-write") << QStringLiteral("off") << QStringLiteral("--premultiplied"); break;
    case 2: arguments << QStringLiteral("--blend") << QStringLiteral("one,one") << QStringLiteral("--srgb"); break;
    default: break;
    }
    QString problem;
    const auto parsed = ParseSnapshotArguments(arguments + QStringList{QStringLiteral("-")}, problem);
    EXPECT_TRUE(parsed.has_value()) << problem.toStdString();
    return parsed ? parsed->View : TSnapshotView{};
}

std::string Described(const TSnapshotView& view)
{
    return view.Example.toStdString() + " " + view.Motion.toStdString() + " " + std::to_string(view.Angle) + " " +
           view.View.toStdString() + " " + view.Projection.toStdString() + (view.Axes ? " axes" : "") +
           (view.Blend.Sorted ? " sorted" : "") + (view.Blend.Premultiplied ? " premultiplied" : "") +
           (view.Blend.Srgb ? " srgb" : "");
}

std::string StepText(TDrawStep step, int face, float alpha, bool blended, std::optional<TFaceDirection> seen)
{
    return std::string(DrawStepRow(step).Id) + " face " + std::to_string(face) + " seen " +
           (seen ? FaceDirectionRow(*seen).Id : "-") + " alpha " + std::to_string(alpha) + (blended ? " blended" : "");
}

// Every example and lab set-up over random views: the steps that the whole frame's history tells
// and the --steps JSON writes are the list's, one for one.
TEST_F(FrameStepsTest, TheHistoryAndTheJsonHaveTheListsSteps)
{
    std::mt19937 random(3917);
    int compared = 0;
    for (int round = 0; round < 18; ++round) {
        const TSnapshotView view = RandomView(random, ExampleWords[round % 6]);
        const TFrameSteps frame = SnapshotSteps(*renderer, view);
        const TFrameHistory history = ReplayFrameHistory(*renderer, frame);
        const QJsonArray json = QJsonDocument::fromJson(StepsJson(*renderer, frame)).object().value("steps").toArray();
        ASSERT_EQ(history.Steps.size(), frame.Steps.size()) << Described(view);
        ASSERT_EQ(json.size(), static_cast<qsizetype>(frame.Steps.size())) << Described(view);
        for (std::size_t k = 0; k < frame.Steps.size(); ++k) {
            const TFrameStep& step = frame.Steps[k];
            const TStepStart& told = history.Steps[k];
            EXPECT_EQ(StepText(told.Step, told.Face, told.Alpha, told.Blended, told.Seen),
                      StepText(step.Step, step.Face, step.Alpha, step.Blend, step.Seen))
                << Described(view) << ", step " << k + 1;
            const QJsonObject written = json.at(static_cast<qsizetype>(k)).toObject();
            EXPECT_EQ(written.value("id").toString().toStdString(), DrawStepRow(step.Step).Id);
            EXPECT_EQ(written.value("face").toInt(-1), step.Face);
            EXPECT_EQ(static_cast<float>(written.value("alpha").toDouble()), step.Alpha) << "the float read back";
            EXPECT_EQ(written.value("blended").toBool(), step.Blend);
            EXPECT_EQ(written.value("face_seen").toString().toStdString(), step.Seen ? FaceDirectionRow(*step.Seen).Id : "");
            ++compared;
        }
    }
    std::printf("%d steps compared\n", compared);
    EXPECT_GT(compared, 80);
}

// Sorted, the list holds the drawn list's steps, the opaque ones first in their drawn order and
// then the transparent ones from far to near by the centres of their vertices, which the test
// finds itself from the JSON's geometry and matrices.
TEST_F(FrameStepsTest, SortedTheTransparentStepsGoFromBackToFront)
{
    std::mt19937 random(551);
    int checked = 0;
    for (int round = 0; round < 24; ++round) {
        TSnapshotView view = RandomView(random, ExampleWords[3 + round % 3]);
        view.Blend.Sorted = false;
        const TFrameSteps drawn = SnapshotSteps(*renderer, view);
        view.Blend.Sorted = true;
        const TFrameSteps sorted = SnapshotSteps(*renderer, view);
        const QJsonArray json = QJsonDocument::fromJson(StepsJson(*renderer, sorted)).object().value("steps").toArray();
        ASSERT_EQ(sorted.Steps.size(), drawn.Steps.size());
        std::vector<std::string> opaqueDrawn, opaqueSorted;
        std::multiset<std::string> all, allSorted;
        for (const TFrameStep& step : drawn.Steps) {
            all.insert(StepText(step.Step, step.Face, step.Alpha, step.Blend, step.Seen));
            if (!step.Transparent)
                opaqueDrawn.push_back(StepText(step.Step, step.Face, step.Alpha, step.Blend, step.Seen));
        }
        double previous = INFINITY;
        bool transparentSeen = false;
        for (qsizetype k = 0; k < json.size(); ++k) {
            const TFrameStep& step = sorted.Steps[static_cast<std::size_t>(k)];
            allSorted.insert(StepText(step.Step, step.Face, step.Alpha, step.Blend, step.Seen));
            if (!step.Transparent) {
                EXPECT_FALSE(transparentSeen) << Described(view) << ": an opaque step after a transparent one";
                opaqueSorted.push_back(StepText(step.Step, step.Face, step.Alpha, step.Blend, step.Seen));
                continue;
            }
            transparentSeen = true;
            // The centre of the step's vertices in eye space, from the JSON alone.
            const QJsonObject written = json.at(k).toObject();
            const QJsonArray m = written.value("modelview").toArray();
            const QJsonObject geometry = written.value("geometry").toObject();
            const QJsonArray vertices = geometry.value("vertices").toArray();
            const QJsonArray indices = geometry.value("primitives").toArray().at(0).toArray();
            double centre[3] = {0, 0, 0};
            for (const QJsonValue& index : indices)
                for (int axis = 0; axis < 3; ++axis)
                    centre[axis] += vertices.at(index.toInt()).toArray().at(axis).toDouble() / static_cast<double>(indices.size());
            double eye[3];
            for (int row = 0; row < 3; ++row)
                eye[row] = m.at(row).toDouble() * centre[0] + m.at(4 + row).toDouble() * centre[1] +
                           m.at(8 + row).toDouble() * centre[2] + m.at(12 + row).toDouble();
            const double distance = view.Projection == QLatin1String("parallel")
                                        ? -eye[2]
                                        : std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
            EXPECT_LE(distance, previous + 1e-4) << Described(view) << ": step " << k + 1 << " nearer than the one before";
            previous = distance;
            ++checked;
        }
        EXPECT_EQ(opaqueSorted, opaqueDrawn) << Described(view);
        EXPECT_EQ(allSorted, all) << Described(view);
    }
    std::printf("%d transparent steps in order\n", checked);
    EXPECT_GT(checked, 40);
}

// --vary step draws a prefix of the list: after step k each pixel has the colour that the whole
// frame's history gives it after its last fragment of the steps up to k; and in 9.3 and 9.4, drawn
// or sorted, each of the cube's six faces is a step of its own, once.
TEST_F(FrameStepsTest, VaryStepDrawsAPrefixOfTheList)
{
    std::mt19937 random(77);
    for (int round = 0; round < 4; ++round) {
        TSnapshotView view = RandomView(random, round % 2 == 0 ? "9.4" : "9.3");
        view.Blend = {};
        view.Blend.Sorted = round >= 2;
        const TFrameSteps frame = SnapshotSteps(*renderer, view);
        std::set<int> faces;
        for (const TFrameStep& step : frame.Steps) {
            if (step.Step == TDrawStep::Cube) {
                EXPECT_TRUE(faces.insert(step.Face).second) << Described(view) << ": face " << step.Face << " twice";
            }
        }
        EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6})) << Described(view);
        const TFrameHistory history = ReplayFrameHistory(*renderer, frame);
        std::vector<TPixelHistory> pixels;
        history.ForEach([&pixels](const TPixelHistory& pixel) { pixels.push_back(pixel); });
        const auto stepIndex = [&history](const TFragment& fragment) {
            for (std::size_t k = 0; k < history.Steps.size(); ++k)
                if (history.Steps[k].Step == fragment.Step && history.Steps[k].Face == fragment.Face)
                    return k;
            return history.Steps.size();
        };
        for (std::size_t count = 1; count <= frame.Steps.size(); ++count) {
            TSnapshotView cut = view;
            cut.DrawnSteps = static_cast<int>(count);
            const QImage picture = RenderSnapshot(*renderer, cut);
            int wrong = 0;
            for (const TPixelHistory& pixel : pixels) {
                TRgb expected = pixel.Clear;
                for (const TFragment& fragment : pixel.Fragments)
                    if (stepIndex(fragment) < count)
                        expected = fragment.After;
                const QRgb shown = picture.pixel(pixel.X, pixel.Y);
                if (expected != TRgb{qRed(shown), qGreen(shown), qBlue(shown)} && wrong++ == 0)
                    ADD_FAILURE() << Described(view) << ", after step " << count << ", pixel " << pixel.X << "," << pixel.Y;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// A replay draws the list it is given, not the examples' code: a list whose red triangle was made
// blue and moved tells a blue fragment where the red one lay, and none where it lies in the view.
TEST_F(FrameStepsTest, TheHistoryReplaysTheListAsItIs)
{
    TSnapshotView view;
    view.Example = QStringLiteral("9.2");
    view.Value1 = 20;
    view.Text = false;
    TFrameSteps frame = SnapshotSteps(*renderer, view);
    ASSERT_EQ(frame.Steps.size(), 3U);
    TFrameStep& red = frame.Steps[0];
    ASSERT_EQ(red.Step, TDrawStep::RedTriangle);
    red.Colour = {0.0F, 0.0F, 1.0F, 1.0F};
    // The left triangle's corner (-5, -5) lies at the picture's (68, 133) in the 240 x 180 frame
    // seen from (0, 0, 30): f = 1 / tan(25 degrees), x = (f * -5 / 30 / (4 / 3) + 1) / 2 * 240.
    const double f = 1.0 / std::tan(25.0 * std::acos(-1.0) / 180.0);
    const auto picture = [&](double x, double y) {
        return QPoint(static_cast<int>(std::floor((f * x / 30.0 / (240.0 / 180.0) + 1) / 2 * 240)),
                      static_cast<int>(std::floor((1 - f * y / 30.0) / 2 * 180)));
    };
    const QPoint inside = picture(-4.0, 0.0);
    const TPixelHistory history = ReplayPixelHistory(*renderer, frame, inside.x(), inside.y());
    ASSERT_FALSE(history.Fragments.empty());
    EXPECT_EQ(history.Fragments.front().Step, TDrawStep::RedTriangle);
    EXPECT_EQ(history.Fragments.front().Source, (TRgb{0, 0, 255})) << "the list's colour, not the example's";
    // Without its steps the list draws nothing there.
    frame.Steps.clear();
    EXPECT_TRUE(ReplayPixelHistory(*renderer, frame, inside.x(), inside.y()).Fragments.empty());
}

// The lesson's calls are the executor's state for each scene step, printed: 9.3 with transparent
// steps that do not write depth.
TEST_F(FrameStepsTest, TheLessonsCallsAreTheExecutorsState)
{
    TSnapshotView view;
    view.Example = QStringLiteral("9.3");
    view.Value1 = 10;
    view.Blend.DepthWrite = false;
    const QString expected = QStringLiteral(
        "glEnable(GL_DEPTH_TEST);\n"
        "glDepthFunc(GL_LESS);\n"
        "glDepthMask(GL_TRUE);\n"
        "glDisable(GL_BLEND);\n"
        "// zeichnet: Kugel, Alpha 1,00\n"
        "glDepthMask(GL_FALSE);\n"
        "glEnable(GL_BLEND);\n"
        "glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);\n"
        "glBlendEquation(GL_FUNC_ADD);\n"
        "// zeichnet: W\u00fcrfel, Alpha 0,50\n"
        "//   Fl\u00e4chen in dieser Reihenfolge: vorn, rechts, oben, links, unten, hinten");
    EXPECT_EQ(RecordedCalls(*renderer, view).toStdString(), expected.toStdString());
    // Sorted, the faces from far to near as seen from (0, 0, 30), the cube's centre at (-7, 0, 0):
    // back 33.73, left 31.62, top and bottom 30.95 (as drawn), right 30.27, front 27.89; the first
    // drawn is not face 1, and still one step names them all.
    view.Blend.Sorted = true;
    const QString sorted = QString(expected).replace(QStringLiteral("vorn, rechts, oben, links, unten, hinten"),
                                                      QStringLiteral("hinten, links, oben, unten, rechts, vorn"));
    EXPECT_EQ(RecordedCalls(*renderer, view).toStdString(), sorted.toStdString());
}

} // namespace
