// The solid sphere and cube of the examples, as vertex arrays that GLUT's solids would draw.
#pragma once

#include <GL/gl.h>

#include <vector>

namespace GLTools {

// Vertices and normals (three floats each) drawn by index in Parts parts of IndicesPerPart
// indices each: a sphere's stacks as triangle strips, a cube's faces as triangles.
struct TBodyMesh
{
    std::vector<GLfloat> Vertices;
    std::vector<GLfloat> Normals;
    std::vector<GLushort> Indices;
    GLsizei Parts = 0;
    GLsizei IndicesPerPart = 0;
    GLenum PartMode = GL_TRIANGLE_STRIP;
};

// The sphere about the origin: a vertex at each pole, stacks - 1 rings of slices vertices, and one
// triangle strip a stack from the top, with GLUT's float arithmetic so that the bytes match.
TBodyMesh MakeSphereMesh(GLfloat radius, GLint slices, GLint stacks);
// The cube about the origin: six faces in GLUT's order (+z, +x, +y, -x, -y, -z), two triangles each.
TBodyMesh MakeCubeMesh(GLfloat size);
// The outward normal of the cube's face drawn as that part, in the cube's own frame; zero for a
// part the cube has not.
void CubeFaceNormal(GLsizei part, GLfloat normal[3]);

// Draws the mesh from client arrays, part by part in order, which gives the fragments of one call
// for the whole. Expects the vertex and normal arrays disabled and no array buffer bound; leaves
// them disabled.
void DrawBodyMesh(const TBodyMesh& mesh);
// The same with the parts in the given order.
void DrawBodyMeshParts(const TBodyMesh& mesh, const GLsizei* order, GLsizei count);
// The centre of a part's vertices, for ordering the parts by their distance from the eye.
void PartCentre(const TBodyMesh& mesh, GLsizei part, GLfloat centre[3]);

} // namespace GLTools
