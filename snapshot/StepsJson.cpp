// The frame's steps as JSON: what the executor draws, with the GL state the set-up leaves around it.
#include "StepsJson.h"

#include "GLTools.h"
#include "PixelReport.h"
#include "RenderSetup.h"
#include "RenderSnapshot.h"

#include <GL/gl.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace {

// GL's enums by the words the file gives them.
struct TWordRow
{
    GLenum Code;
    const char* Word;
};
constexpr TWordRow ModeWords[] = {
    {GL_POINTS, "points"},       {GL_LINES, "lines"},     {GL_LINE_STRIP, "line_strip"},
    {GL_TRIANGLES, "triangles"}, {GL_TRIANGLE_STRIP, "triangle_strip"}, {GL_TRIANGLE_FAN, "triangle_fan"},
    {GL_QUADS, "quads"},         {GL_QUAD_STRIP, "quad_strip"}, {GL_POLYGON, "polygon"},
};
constexpr TWordRow DepthWords[] = {
    {GL_NEVER, "never"},     {GL_LESS, "less"},         {GL_EQUAL, "equal"},   {GL_LEQUAL, "lequal"},
    {GL_GREATER, "greater"}, {GL_NOTEQUAL, "notequal"}, {GL_GEQUAL, "gequal"}, {GL_ALWAYS, "always"},
};
constexpr const char* KindWords[] = {"body", "text", "axes"};

QString Word(std::span<const TWordRow> rows, GLenum code)
{
    for (const TWordRow& row : rows)
        if (row.Code == code)
            return QString::fromLatin1(row.Word);
    return QString::number(code);
}

QJsonArray Floats(std::span<const GLfloat> values)
{
    QJsonArray array;
    for (const GLfloat value : values)
        array.append(AlphaJson(value));
    return array;
}

// Groups of size floats as arrays of their own.
QJsonArray Tuples(std::span<const GLfloat> values, std::size_t size, std::size_t padTo = 0)
{
    QJsonArray tuples;
    for (std::size_t at = 0; at + size <= values.size(); at += size) {
        QJsonArray tuple = Floats(values.subspan(at, size));
        for (std::size_t k = size; k < padTo; ++k)
            tuple.append(0);
        tuples.append(tuple);
    }
    return tuples;
}

QJsonObject GeometryJson(const TStepGeometry& geometry)
{
    const std::size_t size = geometry.VertexSize == 2 ? 2 : 3;
    const std::size_t count = geometry.Vertices.size() / size;
    const std::size_t total = geometry.Indices.empty() ? count : geometry.Indices.size();
    const std::size_t runs = static_cast<std::size_t>(std::max(geometry.Runs, 1));
    QJsonArray primitives;
    for (std::size_t run = 0; run < runs; ++run) {
        QJsonArray indices;
        for (std::size_t k = run * (total / runs); k < (run + 1) * (total / runs); ++k)
            indices.append(static_cast<int>(geometry.Indices.empty() ? k : geometry.Indices[k]));
        primitives.append(indices);
    }
    return {
        {QStringLiteral("mode"), Word(ModeWords, geometry.Mode)},
        {QStringLiteral("vertices"), Tuples(geometry.Vertices, size, 3)},
        {QStringLiteral("normals"), geometry.Normals.empty() ? QJsonValue(QJsonValue::Null) : Tuples(geometry.Normals, 3)},
        {QStringLiteral("colours"), geometry.Colours.empty() ? QJsonValue(QJsonValue::Null) : Tuples(geometry.Colours, 4)},
        {QStringLiteral("primitives"), primitives},
    };
}

QJsonArray Vector(GLenum light, GLenum name, int count)
{
    GLfloat values[4] = {0, 0, 0, 0};
    glGetLightfv(light, name, values);
    return Floats(std::span<const GLfloat>(values, static_cast<std::size_t>(count)));
}

GLfloat Scalar(GLenum light, GLenum name)
{
    GLfloat value = 0;
    glGetLightfv(light, name, &value);
    return value;
}

// The lights as GL holds them: positions and directions in eye coordinates.
QJsonObject LightingJson()
{
    QJsonArray lights;
    for (const GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
        lights.append(QJsonObject{
            {QStringLiteral("light"), static_cast<int>(light - GL_LIGHT0)},
            {QStringLiteral("ambient"), Vector(light, GL_AMBIENT, 4)},
            {QStringLiteral("diffuse"), Vector(light, GL_DIFFUSE, 4)},
            {QStringLiteral("specular"), Vector(light, GL_SPECULAR, 4)},
            {QStringLiteral("position"), Vector(light, GL_POSITION, 4)},
            {QStringLiteral("spot_direction"), Vector(light, GL_SPOT_DIRECTION, 3)},
            {QStringLiteral("spot_exponent"), AlphaJson(Scalar(light, GL_SPOT_EXPONENT))},
            {QStringLiteral("spot_cutoff"), AlphaJson(Scalar(light, GL_SPOT_CUTOFF))},
            {QStringLiteral("constant_attenuation"), AlphaJson(Scalar(light, GL_CONSTANT_ATTENUATION))},
            {QStringLiteral("linear_attenuation"), AlphaJson(Scalar(light, GL_LINEAR_ATTENUATION))},
            {QStringLiteral("quadratic_attenuation"), AlphaJson(Scalar(light, GL_QUADRATIC_ATTENUATION))},
        });
    }
    GLfloat ambient[4] = {0, 0, 0, 0};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    GLboolean twoSide = GL_FALSE, localViewer = GL_FALSE;
    glGetBooleanv(GL_LIGHT_MODEL_TWO_SIDE, &twoSide);
    glGetBooleanv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer);
    // The material as the set-up leaves it; a lit step gives its diffuse colour, front and back.
    QJsonObject material;
    for (const auto& [name, word] : {std::pair{GL_AMBIENT, "ambient"}, std::pair{GL_SPECULAR, "specular"},
                                      std::pair{GL_EMISSION, "emission"}}) {
        GLfloat values[4] = {0, 0, 0, 0};
        glGetMaterialfv(GL_FRONT, name, values);
        material[QString::fromLatin1(word)] = Floats(values);
    }
    GLfloat shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    material[QStringLiteral("shininess")] = AlphaJson(shininess);
    return {
        {QStringLiteral("lights"), lights},
        {QStringLiteral("model_ambient"), Floats(ambient)},
        {QStringLiteral("two_side"), twoSide == GL_TRUE},
        {QStringLiteral("local_viewer"), localViewer == GL_TRUE},
        {QStringLiteral("normalize"), true},
        {QStringLiteral("material"), material},
    };
}

QJsonObject FontJson(int pixels)
{
    QJsonArray glyphs;
    for (const GLTools::TGlyph& glyph : GLTools::FontGlyphs("Arial", pixels)) {
        QJsonArray rows;
        const std::size_t rowBytes = (static_cast<std::size_t>(glyph.Width) + 7) / 8;
        for (int row = 0; row < glyph.Height; ++row)
            rows.append(QString::fromLatin1(
                QByteArray(reinterpret_cast<const char*>(glyph.Bits.data()) + row * rowBytes, static_cast<qsizetype>(rowBytes)).toHex()));
        glyphs.append(QJsonObject{
            {QStringLiteral("width"), glyph.Loaded ? glyph.Width : 0},
            {QStringLiteral("height"), glyph.Loaded ? glyph.Height : 0},
            {QStringLiteral("xorig"), AlphaJson(glyph.XOrig)},
            {QStringLiteral("yorig"), AlphaJson(glyph.YOrig)},
            {QStringLiteral("xmove"), AlphaJson(glyph.XMove)},
            {QStringLiteral("rows"), rows},
        });
    }
    return {{QStringLiteral("pixels"), pixels}, {QStringLiteral("glyphs"), glyphs}};
}

QJsonObject StepJson(const TFrameStep& step, std::size_t index, const TFrameSteps& frame, int fontPixels)
{
    const TCubeFaceRow* face = CubeFaceRow(step.Face);
    QJsonObject state{
        {QStringLiteral("lighting"), step.Lighting},
        {QStringLiteral("light"), step.Lighting ? QJsonValue(step.Light1 ? 1 : 0) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("depth_test"), step.DepthTest},
        {QStringLiteral("depth_function"), Word(DepthWords, step.DepthFunction)},
        {QStringLiteral("depth_write"), !step.Blend || step.DepthWrite},
        {QStringLiteral("blend"), step.Blend},
        {QStringLiteral("line_width"), AlphaJson(step.LineWidth)},
    };
    QJsonObject object{
        {QStringLiteral("index"), static_cast<int>(index) + 1},
        {QStringLiteral("id"), QString::fromLatin1(DrawStepRow(step.Step).Id)},
        {QStringLiteral("name"), StepName(step.Step, step.Face, step.Seen, TSide::None)},
        {QStringLiteral("kind"), QString::fromLatin1(KindWords[static_cast<int>(step.Kind)])},
        {QStringLiteral("face"), face != nullptr ? QJsonValue(face->Number) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("face_seen"), face != nullptr ? FaceSeenJson(step.Seen) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("alpha"), AlphaJson(step.Alpha)},
        {QStringLiteral("transparent"), step.Transparent},
        {QStringLiteral("blended"), step.Blend},
        {QStringLiteral("state"), state},
        {QStringLiteral("colour"), Floats(step.Colour)},
        {QStringLiteral("modelview"), Floats(step.Modelview)},
        {QStringLiteral("projection"), Floats(step.Kind == TStepKind::Text ? frame.TextProjection : frame.Projection)},
    };
    if (step.Kind == TStepKind::Text) {
        QJsonArray lines;
        for (const TTextLine& line : step.Text) {
            QJsonArray bytes;
            for (const char byte : line.Bytes)
                bytes.append(static_cast<int>(static_cast<unsigned char>(byte)));
            lines.append(QJsonObject{
                {QStringLiteral("bytes"), bytes},
                {QStringLiteral("raster"), QJsonArray{AlphaJson(static_cast<GLfloat>(line.X)), AlphaJson(static_cast<GLfloat>(line.Y)), 0, 1}},
            });
        }
        object[QStringLiteral("text")] = QJsonObject{{QStringLiteral("font"), fontPixels}, {QStringLiteral("lines"), lines}};
        object[QStringLiteral("geometry")] = QJsonValue::Null;
    } else {
        object[QStringLiteral("text")] = QJsonValue::Null;
        object[QStringLiteral("geometry")] = GeometryJson(step.Geometry);
    }
    return object;
}

} // namespace

QByteArray StepsJson(TOffscreenRenderer& renderer, const TFrameSteps& frame)
{
    renderer.MakeCurrent();
    const int titlePixels = ScaledFontSize(TitleFontPixels, frame.Scale);
    const int captionPixels = ScaledFontSize(CaptionFontPixels, frame.Scale);
    QJsonArray steps;
    std::map<int, QJsonObject> fonts;
    for (std::size_t index = 0; index < frame.Steps.size(); ++index) {
        const TFrameStep& step = frame.Steps[index];
        const int pixels = step.FontHeight == TitleFontHeight ? titlePixels : captionPixels;
        if (step.Kind == TStepKind::Text && fonts.count(pixels) == 0)
            fonts[pixels] = FontJson(pixels);
        steps.append(StepJson(step, index, frame, pixels));
    }
    QJsonObject fontTable;
    for (const auto& [pixels, font] : fonts)
        fontTable[QString::number(pixels)] = font;
    QJsonObject blend = BlendJson(frame.Blend);
    blend[QStringLiteral("premultiplied")] = frame.Blend.Premultiplied;
    blend[QStringLiteral("depth_write")] = frame.Blend.DepthWrite;
    blend[QStringLiteral("sorted")] = frame.Blend.Sorted;
    const QJsonObject document{
        {QStringLiteral("width"), frame.Width},
        {QStringLiteral("height"), frame.Height},
        {QStringLiteral("scale"), frame.Scale},
        {QStringLiteral("clear"), QJsonArray{1, 1, AlphaJson(0.9F), 1}},
        {QStringLiteral("clear_depth"), 1},
        {QStringLiteral("viewport"), QJsonArray{0, 0, frame.Width, frame.Height}},
        {QStringLiteral("blend"), blend},
        {QStringLiteral("lighting"), LightingJson()},
        {QStringLiteral("fonts"), fontTable},
        {QStringLiteral("steps"), steps},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray StepsJson(TOffscreenRenderer& renderer, const TSnapshotView& view)
{
    return StepsJson(renderer, SnapshotSteps(renderer, view));
}
