// Sphere and cube meshes: the same floats, indices and primitives in the same order as GLUT's solids.
#include "GLBodies.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace GLTools {

namespace {

// Sine and cosine at n equal steps round a full (or half) circle, n + 1 entries with the last
// closing the loop exactly. A negative n runs the circle the other way. The angle is a float and
// each step's product too; only sin and cos themselves run in double, as GLUT computes them.
void CircleTable(std::vector<GLfloat>& sines, std::vector<GLfloat>& cosines, int n, bool halfCircle)
{
    const int size = std::abs(n);
    const GLfloat angle = static_cast<GLfloat>(halfCircle ? 1 : 2) * static_cast<GLfloat>(std::numbers::pi) /
                          static_cast<GLfloat>(n == 0 ? 1 : n);
    sines.assign(static_cast<std::size_t>(size) + 1, 0.0F);
    cosines.assign(static_cast<std::size_t>(size) + 1, 0.0F);
    sines[0] = 0.0F;
    cosines[0] = 1.0F;
    for (int i = 1; i < size; ++i) {
        const GLfloat step = angle * static_cast<GLfloat>(i);
        sines[i] = static_cast<GLfloat>(std::sin(static_cast<double>(step)));
        cosines[i] = static_cast<GLfloat>(std::cos(static_cast<double>(step)));
    }
    sines[size] = halfCircle ? 0.0F : sines[0];
    cosines[size] = halfCircle ? -1.0F : cosines[0];
}

void AddPoint(TBodyMesh& mesh, GLfloat x, GLfloat y, GLfloat z, GLfloat nx, GLfloat ny, GLfloat nz)
{
    mesh.Vertices.insert(mesh.Vertices.end(), {x, y, z});
    mesh.Normals.insert(mesh.Normals.end(), {nx, ny, nz});
}

// The drawing order of the faces decides which of them the depth test shuts out in 9.3 and 9.4.
constexpr GLfloat CubeFaceNormals[6][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};

} // namespace

TBodyMesh MakeSphereMesh(GLfloat radius, GLint slices, GLint stacks)
{
    TBodyMesh mesh;
    // 65535 vertices is the limit of 16-bit indices: about 256 x 256 subdivisions.
    if (slices <= 0 || stacks < 2 || slices * (stacks - 1) + 2 > 65535)
        return mesh;
    const int vertexCount = slices * (stacks - 1) + 2;
    std::vector<GLfloat> sin1, cos1, sin2, cos2;
    CircleTable(sin1, cos1, -slices, false);
    CircleTable(sin2, cos2, stacks, true);

    mesh.Vertices.reserve(static_cast<std::size_t>(vertexCount) * 3);
    mesh.Normals.reserve(static_cast<std::size_t>(vertexCount) * 3);
    AddPoint(mesh, 0.0F, 0.0F, radius, 0.0F, 0.0F, 1.0F);
    for (int i = 1; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            const GLfloat x = cos1[j] * sin2[i];
            const GLfloat y = sin1[j] * sin2[i];
            const GLfloat z = cos2[i];
            AddPoint(mesh, x * radius, y * radius, z * radius, x, y, z);
        }
    }
    AddPoint(mesh, 0.0F, 0.0F, -radius, 0.0F, 0.0F, -1.0F);

    // Each stack is one strip that runs round the sphere and closes on its first pair again.
    const auto index = [](int value) { return static_cast<GLushort>(value); };
    const int bottom = vertexCount - 1;
    mesh.Parts = stacks;
    mesh.IndicesPerPart = (slices + 1) * 2;
    mesh.Indices.reserve(static_cast<std::size_t>(mesh.Parts) * static_cast<std::size_t>(mesh.IndicesPerPart));
    for (int j = 0; j <= slices; ++j)
        mesh.Indices.insert(mesh.Indices.end(), {index(j % slices + 1), index(0)});
    for (int i = 0; i < stacks - 2; ++i) {
        const int upper = 1 + i * slices;
        for (int j = 0; j <= slices; ++j)
            mesh.Indices.insert(mesh.Indices.end(), {index(upper + j % slices + slices), index(upper + j % slices)});
    }
    const int lastRing = 1 + (stacks - 2) * slices;
    for (int j = 0; j <= slices; ++j)
        mesh.Indices.insert(mesh.Indices.end(), {index(bottom), index(lastRing + j % slices)});
    return mesh;
}

TBodyMesh MakeCubeMesh(GLfloat size)
{
    static constexpr GLfloat corners[8][3] = {{.5F, .5F, .5F},   {-.5F, .5F, .5F}, {-.5F, -.5F, .5F},
                                              {.5F, -.5F, .5F},  {.5F, -.5F, -.5F}, {.5F, .5F, -.5F},
                                              {-.5F, .5F, -.5F}, {-.5F, -.5F, -.5F}};
    static constexpr int faceCorners[6][4] = {{0, 1, 2, 3}, {0, 3, 4, 5}, {0, 5, 6, 1},
                                              {1, 6, 7, 2}, {7, 4, 3, 2}, {4, 7, 6, 5}};
    static constexpr int quadAsTriangles[6] = {0, 1, 2, 0, 2, 3};

    TBodyMesh mesh;
    for (int face = 0; face < 6; ++face) {
        for (const int corner : faceCorners[face]) {
            const GLfloat* point = corners[corner];
            const GLfloat* normal = CubeFaceNormals[face];
            AddPoint(mesh, size * point[0], size * point[1], size * point[2], normal[0], normal[1], normal[2]);
        }
        for (const int k : quadAsTriangles)
            mesh.Indices.push_back(static_cast<GLushort>(face * 4 + k));
    }
    mesh.Parts = 6;
    mesh.IndicesPerPart = 6;
    mesh.PartMode = GL_TRIANGLES;
    return mesh;
}

void CubeFaceNormal(GLsizei part, GLfloat normal[3])
{
    for (int axis = 0; axis < 3; ++axis)
        normal[axis] = part >= 0 && part < 6 ? CubeFaceNormals[part][axis] : 0.0F;
}

void DrawBodyMeshParts(const TBodyMesh& mesh, const GLsizei* order, GLsizei count)
{
    if (mesh.Parts == 0 || count == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh.Vertices.data());
    glNormalPointer(GL_FLOAT, 0, mesh.Normals.data());
    for (GLsizei k = 0; k < count; ++k) {
        const GLsizei part = order != nullptr ? order[k] : k;
        glDrawElements(mesh.PartMode, mesh.IndicesPerPart, GL_UNSIGNED_SHORT,
                       mesh.Indices.data() + static_cast<std::size_t>(part) * mesh.IndicesPerPart);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

void DrawBodyMesh(const TBodyMesh& mesh)
{
    DrawBodyMeshParts(mesh, nullptr, mesh.Parts);
}

void PartCentre(const TBodyMesh& mesh, GLsizei part, GLfloat centre[3])
{
    centre[0] = centre[1] = centre[2] = 0.0F;
    const std::size_t first = static_cast<std::size_t>(part) * mesh.IndicesPerPart;
    for (GLsizei k = 0; k < mesh.IndicesPerPart; ++k)
        for (int axis = 0; axis < 3; ++axis)
            centre[axis] += mesh.Vertices[3 * std::size_t{mesh.Indices[first + k]} + axis] / mesh.IndicesPerPart;
}

} // namespace GLTools
