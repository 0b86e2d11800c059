// A cube face is named by where the viewer sees it: the direction nearest to its outward normal
// after the view's rotation, while its number stays the drawing order. The expected names come
// from the view's own formulas here, not from GL or the code that names the faces.
#include "Choices.h"
#include "Language.h"
#include "OffscreenFixture.h"
#include "PixelHistory.h"
#include "PixelReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace {

using TVector = std::array<double, 3>;
using TMatrix = std::array<TVector, 3>;  // by rows

// GLUT's cube draws its faces in this order, each given by its outward normal in the cube's frame.
constexpr TVector GlutFaceNormals[6] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};

TVector Cross(const TVector& a, const TVector& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

TVector Normalised(const TVector& v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

TVector Times(const TMatrix& m, const TVector& v)
{
    TVector result{};
    for (int row = 0; row < 3; ++row)
        result[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return result;
}

TMatrix Times(const TMatrix& a, const TMatrix& b)
{
    TMatrix result{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int k = 0; k < 3; ++k)
                result[row][column] += a[row][k] * b[k][column];
    return result;
}

// The camera looking from the eye at the origin with y up: its rows are the eye's right
// s = normalise(f × up), its up u = s × f and its back −f, for the forward f = normalise(−eye).
TMatrix LookAtRotation(const TVector& eye)
{
    const TVector forward = Normalised({-eye[0], -eye[1], -eye[2]});
    const TVector side = Normalised(Cross(forward, {0, 1, 0}));
    const TVector up = Cross(side, forward);
    return {side, up, TVector{-forward[0], -forward[1], -forward[2]}};
}

// A turn by the angle in degrees about the axis, counter-clockwise looking down the axis:
// R = cos θ · I + (1 − cos θ) · a aᵀ + sin θ · [a]×, for the axis a normalised.
TMatrix AxisRotation(double degrees, const TVector& axis)
{
    const TVector a = Normalised(axis);
    const double theta = degrees * std::acos(-1.0) / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const TMatrix skew = {TVector{0, -a[2], a[1]}, TVector{a[2], 0, -a[0]}, TVector{-a[1], a[0], 0}};
    TMatrix r{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            r[row][column] = (row == column ? c : 0.0) + (1 - c) * a[row] * a[column] + s * skew[row][column];
    return r;
}

// The viewer's words for the eye frame's axes: +z toward the viewer is vorn.
const char* SeenWord(const TVector& normal, double* margin)
{
    struct TWord
    {
        int Axis;
        double Sign;
        const char* Word;
    };
    constexpr TWord words[] = {{2, 1, "front"}, {0, 1, "right"}, {1, 1, "top"},
                               {0, -1, "left"}, {1, -1, "bottom"}, {2, -1, "back"}};
    double best = -2, second = -2;
    const char* word = nullptr;
    for (const TWord& candidate : words) {
        const double component = candidate.Sign * normal[candidate.Axis];
        if (component > best) {
            second = best;
            best = component;
            word = candidate.Word;
        } else if (component > second) {
            second = component;
        }
    }
    *margin = best - second;
    return word;
}

std::string Id(const std::optional<TFaceDirection>& seen)
{
    return seen ? FaceDirectionRow(*seen).Id : "(none)";
}

// The frame's steps do not depend on its size; a small one replays quickly.
class FaceNames : public SizedOffscreenTest<160, 120>
{
protected:
    void Select(const char* example, const char* motion, float angle)
    {
        state.Fall = static_cast<std::uint8_t>(ChoiceByWord(ExampleChoices, QString::fromLatin1(example))->Code);
        SelectMotion(state, ChoiceByWord(MotionChoices, QString::fromLatin1(motion))->Code);
        state.Angle = angle;
    }

    // Where the view puts face number `face` (from 1), and how clearly: the margin between the
    // largest component and the next.
    const char* Expected(int face, double* margin) const
    {
        const TVector eye{state.Eye.X, state.Eye.Y, state.Eye.Z};
        const TVector axis{state.RotAxis.X, state.RotAxis.Y, state.RotAxis.Z};
        TMatrix view = LookAtRotation(eye);
        if (axis != TVector{0, 0, 0})
            view = Times(view, AxisRotation(state.Angle, axis));
        return SeenWord(Times(view, GlutFaceNormals[face - 1]), margin);
    }
};

} // namespace

// Random angles about every axis of 9.3 and 9.4 from every viewpoint: each face drawn, in the
// frame's steps and in every fragment of it, is named by where the view turns its normal.
TEST_F(FaceNames, EachFaceIsNamedByTheDirectionTheViewTurnsItTo)
{
    std::mt19937 random(31);
    std::uniform_real_distribution<float> angles(0.0F, 360.0F);
    const char* const examples[] = {"9.3", "9.4"};
    const char* const motions[] = {"x", "y", "z", "all"};
    int checked = 0, skipped = 0, fragments = 0;
    for (int view = 0; view < 40; ++view) {
        const char* example = examples[random() % 2];
        Select(example, motions[random() % 4], angles(random));
        SelectViewpoint(state, static_cast<int>(random() % 4));
        SelectProjection(state, static_cast<int>(random() % 2));
        const TSpinValues spins{1, 10, 0, 0};
        std::printf("view %d: %s about (%g, %g, %g) by %.3f from (%g, %g, %g)\n", view, example,
                    state.RotAxis.X, state.RotAxis.Y, state.RotAxis.Z, state.Angle, state.Eye.X, state.Eye.Y, state.Eye.Z);
        const TFrameHistory frame = ReplayFrameHistory(*renderer, state, spins, false);
        std::array<std::optional<std::string>, 7> expected;  // by face number; none where the view is edge-on
        int faces = 0;
        for (const TStepStart& start : frame.Steps) {
            if (start.Face < 0)
                continue;
            ++faces;
            EXPECT_EQ(start.Face, faces) << "the number is the drawing order";
            double margin = 0;
            const char* word = Expected(start.Face, &margin);
            // A face nearly edge-on to two directions is named by either; float rounding decides.
            if (margin < 1e-3) {
                ++skipped;
                continue;
            }
            expected[start.Face] = word;
            EXPECT_EQ(Id(start.Seen), word) << "view " << view << " face " << start.Face;
            ++checked;
        }
        EXPECT_EQ(faces, 6) << "view " << view;
        // Every fragment of a face carries its step's direction, in the whole frame's histories and
        // in a single pixel's.
        QPoint most(-1, -1);
        std::size_t mostFaces = 0;
        frame.ForEach([&](const TPixelHistory& history) {
            std::size_t cubeFragments = 0;
            for (const TFragment& fragment : history.Fragments) {
                if (fragment.Face < 0)
                    continue;
                ++cubeFragments;
                if (expected[fragment.Face])
                    EXPECT_EQ(Id(fragment.Seen), *expected[fragment.Face]);
            }
            if (cubeFragments > mostFaces) {
                mostFaces = cubeFragments;
                most = {history.X, history.Y};
            }
        });
        if (most.x() < 0)
            continue;
        const TPixelHistory pixel = ReplayPixelHistory(*renderer, state, spins, false, most.x(), most.y());
        const QJsonArray json = QJsonDocument::fromJson(HistoryJson(pixel).toUtf8()).object().value("fragments").toArray();
        ASSERT_EQ(json.size(), static_cast<int>(pixel.Fragments.size()));
        for (std::size_t index = 0; index < pixel.Fragments.size(); ++index) {
            const TFragment& fragment = pixel.Fragments[index];
            const QJsonObject object = json[static_cast<int>(index)].toObject();
            if (fragment.Face < 0) {
                EXPECT_TRUE(object.value("face_seen").isNull());
                continue;
            }
            ++fragments;
            EXPECT_EQ(object.value("face").toInt(), fragment.Face);
            if (!expected[fragment.Face])
                continue;
            EXPECT_EQ(Id(fragment.Seen), *expected[fragment.Face]) << "view " << view << " pixel " << most.x() << "," << most.y();
            EXPECT_EQ(object.value("face_seen").toString().toStdString(), *expected[fragment.Face]);
            const QString word = Translated("Steps", FaceDirectionRow(*fragment.Seen).Name);
            EXPECT_EQ(FragmentStepName(fragment).toStdString(),
                      QStringLiteral("W\u00fcrfel, Fl\u00e4che %1 (%2)").arg(fragment.Face).arg(word).toStdString());
        }
    }
    std::printf("%d faces checked, %d edge-on skipped, %d fragments of a single pixel\n", checked, skipped, fragments);
    EXPECT_GE(checked, 220);
    EXPECT_GE(fragments, 40);
}

// 9.3 turned by 60° about y, seen from the front: the face drawn first, the cube's own front
// (+z), is turned to the viewer's right; the cube's own left face (−x, drawn fourth) now faces
// the viewer.
TEST_F(FaceNames, TheFirstFaceOf93At60DegreesIsSeenAtTheSide)
{
    Select("9.3", "y", 60.0F);
    const TFrameHistory frame = ReplayFrameHistory(*renderer, state, {1, 10, 0, 0}, false);
    std::vector<TStepStart> faces;
    for (const TStepStart& start : frame.Steps)
        if (start.Face > 0)
            faces.push_back(start);
    ASSERT_EQ(faces.size(), 6U);
    const char* const seen[] = {"right", "back", "top", "front", "bottom", "left"};
    for (std::size_t k = 0; k < faces.size(); ++k) {
        EXPECT_EQ(faces[k].Face, static_cast<int>(k) + 1);
        EXPECT_EQ(Id(faces[k].Seen), seen[k]) << "face " << k + 1;
    }
    EXPECT_EQ(StepName(faces[0].Step, faces[0].Face, faces[0].Seen, TSide::None).toStdString(),
              "W\u00fcrfel, Fl\u00e4che 1 (rechts)");
    EXPECT_EQ(StepName(faces[3].Step, faces[3].Face, faces[3].Seen, TSide::None).toStdString(),
              "W\u00fcrfel, Fl\u00e4che 4 (vorn)");
}
