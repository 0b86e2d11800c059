// The program's own sphere and cube against freeglut's solids: the same bytes in every view.
#include "GLBodies.h"
#include "OffscreenFixture.h"
#include "PictureDiff.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <X11/Xlib.h>

#include <functional>
#include <string>

namespace {

// glutInit ends the process without an X display, so it runs only where one opens.
bool GlutStarted()
{
    static const bool started = [] {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return false;
        XCloseDisplay(display);
        char name[] = "test_bodies";
        char* argv[] = {name, nullptr};
        int argc = 1;
        glutInit(&argc, argv);
        return true;
    }();
    return started;
}

struct BodyCase
{
    const char* Name;
    std::function<void()> Glut;
    std::function<void()> Own;
    bool Lit;          // lit and opaque like the spheres, or unlit, blended green like the 9.3 cube
};

struct BodyView
{
    const char* Name;
    GLfloat Angle;
    GLfloat AxisX, AxisY, AxisZ;
};

const BodyView Views[] = {
    {"front", 0, 0, 0, 1}, {"x-37", 37, 1, 0, 0}, {"y-120", 120, 0, 1, 0},
    {"z-200", 200, 0, 0, 1}, {"all-75", 75, 1, 1, 1}, {"all-300", 300, 1, 1, 1},
};

class BodiesTest : public OffscreenTest
{
protected:
    // Draws one body in a view, as the examples draw it, and reads the picture back.
    QImage Draw(const BodyCase& body, const BodyView& view, const std::function<void()>& drawBody)
    {
        renderer->MakeCurrent();
        glPushAttrib(0x000FFFFF);
        glClearColor(1.0F, 1.0F, 0.9F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glViewport(0, 0, Width, Height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(50.0, static_cast<double>(Width) / Height, 1.0, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 0, 30, 0, 0, 0, 0, 1, 0);
        glRotatef(view.Angle, view.AxisX, view.AxisY, view.AxisZ);
        glEnable(GL_NORMALIZE);
        if (body.Lit) {
            const GLfloat red[4] = {1.0F, 0.0F, 0.0F, 1.0F};
            glDisable(GL_LIGHT0);
            glEnable(GL_LIGHT1);
            glEnable(GL_LIGHTING);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, red);
        } else {
            glDisable(GL_LIGHTING);
            glColor4f(0.0F, 1.0F, 0.0F, 0.5F);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        drawBody();
        glPopAttrib();
        return renderer->ReadBack();
    }
};

const BodyCase Bodies[] = {
    {"sphere-3", [] { glutSolidSphere(3.0, 100, 100); },
     [] { GLTools::DrawBodyMesh(GLTools::MakeSphereMesh(3.0F, 100, 100)); }, true},
    {"sphere-0.5", [] { glutSolidSphere(0.5, 100, 100); },
     [] { GLTools::DrawBodyMesh(GLTools::MakeSphereMesh(0.5F, 100, 100)); }, true},
    {"sphere-8-coarse", [] { glutSolidSphere(8.0, 7, 5); },
     [] { GLTools::DrawBodyMesh(GLTools::MakeSphereMesh(8.0F, 7, 5)); }, true},
    {"cube-6-blended", [] { glutSolidCube(6.0); }, [] { GLTools::DrawBodyMesh(GLTools::MakeCubeMesh(6.0F)); }, false},
    {"cube-4-lit", [] { glutSolidCube(4.0); }, [] { GLTools::DrawBodyMesh(GLTools::MakeCubeMesh(4.0F)); }, true},
};

TEST_F(BodiesTest, OwnBodiesDrawTheBytesOfGlutsSolids)
{
    if (!GlutStarted())
        GTEST_SKIP() << "freeglut, the reference, needs an X display";
    for (const BodyCase& body : Bodies) {
        for (const BodyView& view : Views) {
            const std::string what = std::string(body.Name) + " " + view.Name;
            const QImage glut = Draw(body, view, body.Glut);
            const QImage own = Draw(body, view, body.Own);
            // Two empty pictures would agree trivially: the body must cover a good part of them.
            int covered = 0;
            for (int y = 0; y < Height; y += 4)
                for (int x = 0; x < Width; x += 4)
                    covered += glut.pixel(x, y) != qRgb(255, 255, 230) ? 1 : 0;
            EXPECT_GT(covered, 10) << what << ": freeglut drew almost nothing";
            const PictureDifference difference = ComparePictures(own, glut, 0);
            EXPECT_EQ(difference.Count, 0) << what << ": pixels differing from freeglut's, within "
                                           << difference.Box.x() << "," << difference.Box.y() << " "
                                           << difference.Box.width() << "x" << difference.Box.height();
        }
    }
}

// The geometry a lesson rests on, from the stated sizes: corners at +-size/2, faces in GLUT's
// order +z, +x, +y, -x, -y, -z, and the sphere's vertices on its radius.
TEST(BodyMeshes, CubeFacesInGlutsOrderWithTheirCorners)
{
    const GLTools::TBodyMesh cube = GLTools::MakeCubeMesh(6.0F);
    ASSERT_EQ(cube.Vertices.size(), 24U * 3);
    ASSERT_EQ(cube.Indices.size(), 36U);
    const GLfloat normals[6][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    for (int face = 0; face < 6; ++face) {
        for (int corner = 0; corner < 4; ++corner) {
            const std::size_t at = static_cast<std::size_t>(face * 4 + corner) * 3;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_EQ(cube.Normals[at + axis], normals[face][axis]) << "face " << face;
                EXPECT_EQ(std::abs(cube.Vertices[at + axis]), 3.0F) << "face " << face;
                // Every corner of a face lies in that face's plane.
                if (normals[face][axis] != 0) {
                    EXPECT_EQ(cube.Vertices[at + axis], 3.0F * normals[face][axis]) << "face " << face;
                }
            }
        }
    }
}

TEST(BodyMeshes, SphereVerticesOnTheRadiusAndStripsClosed)
{
    const GLTools::TBodyMesh sphere = GLTools::MakeSphereMesh(3.0F, 100, 100);
    ASSERT_EQ(sphere.Vertices.size(), (100U * 99 + 2) * 3);
    EXPECT_EQ(sphere.Parts, 100);
    EXPECT_EQ(sphere.IndicesPerPart, 202);
    for (std::size_t at = 0; at < sphere.Vertices.size(); at += 3) {
        const double x = sphere.Vertices[at], y = sphere.Vertices[at + 1], z = sphere.Vertices[at + 2];
        EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 3.0, 1e-5) << "vertex " << at / 3;
    }
    // The first strip fans round the north pole and ends on its first pair again.
    EXPECT_EQ(sphere.Indices[0], 1);
    EXPECT_EQ(sphere.Indices[1], 0);
    EXPECT_EQ(sphere.Indices[200], 1);
    EXPECT_EQ(sphere.Indices[201], 0);
    // The last strip ends at the south pole.
    EXPECT_EQ(sphere.Indices.back() , 1 + 98 * 100);
    EXPECT_EQ(sphere.Indices[sphere.Indices.size() - 2], 100 * 99 + 1);
}

} // namespace
