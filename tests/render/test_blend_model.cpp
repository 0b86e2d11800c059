// The blend model against GL itself: the byte that llvmpipe stores for every factor pair and
// equation, constant colours on the lab's grid and at random, random bytes, at 8 bits and under sRGB.
// GL's glext prototypes, declared on request before any GL header.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "BlendModel.h"
#include "OffscreenFixture.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// One fragment drawn as a point over a destination drawn before it.
struct TCase
{
    TColourF Source;
    float Alpha;
    TRgb Destination;
};

struct TSetupCases
{
    TBlendSetup Blend;
    std::vector<TCase> Cases;
};

// Draws each set-up's points over their destinations into the renderer's framebuffer, one pixel a
// case, and returns the bytes GL stored. Expects the renderer current; leaves every attribute and
// matrix as it found them.
std::vector<TRgb> Stored(int width, int height, const std::vector<TSetupCases>& setups)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    for (const GLenum stack : {GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(stack);
        glPushMatrix();
        glLoadIdentity();
    }
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, width, 0, height, -1, 1);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto at = [width](std::size_t place) {
        glVertex2f(static_cast<float>(place % width) + 0.5F, static_cast<float>(place / width) + 0.5F);
    };
    std::size_t place = 0;
    glBegin(GL_POINTS);
    for (const TSetupCases& setup : setups)
        for (const TCase& given : setup.Cases) {
            glColor4ub(static_cast<GLubyte>(given.Destination[0]), static_cast<GLubyte>(given.Destination[1]),
                       static_cast<GLubyte>(given.Destination[2]), 255);
            at(place++);
        }
    glEnd();
    // As the frame blends: alpha kept at 1.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_BLEND);
    place = 0;
    for (const TSetupCases& setup : setups) {
        const TBlendSetup& blend = setup.Blend;
        const TBlendFactors alpha = blend.AlphaFactors();
        glBlendFuncSeparate(static_cast<GLenum>(blend.Colour.Source), static_cast<GLenum>(blend.Colour.Destination),
                            static_cast<GLenum>(alpha.Source), static_cast<GLenum>(alpha.Destination));
        glBlendEquationSeparate(static_cast<GLenum>(blend.Equation), static_cast<GLenum>(blend.EquationAlpha));
        glBlendColor(blend.Constant[0], blend.Constant[1], blend.Constant[2], blend.Constant[3]);
        if (blend.Srgb)
            glEnable(GL_FRAMEBUFFER_SRGB);
        else
            glDisable(GL_FRAMEBUFFER_SRGB);
        glBegin(GL_POINTS);
        for (const TCase& given : setup.Cases) {
            glColor4f(given.Source[0], given.Source[1], given.Source[2], given.Alpha);
            at(place++);
        }
        glEnd();
    }
    glDisable(GL_FRAMEBUFFER_SRGB);
    std::vector<GLubyte> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (const GLenum stack : {GL_MODELVIEW, GL_PROJECTION}) {
        glMatrixMode(stack);
        glPopMatrix();
    }
    glPopAttrib();
    std::vector<TRgb> stored(place);
    for (std::size_t k = 0; k < place; ++k)
        stored[k] = {pixels[4 * k], pixels[4 * k + 1], pixels[4 * k + 2]};
    return stored;
}

std::string Describe(const TBlendSetup& blend, const TCase& given)
{
    const TBlendFactors alpha = blend.AlphaFactors();
    char text[400];
    std::snprintf(text, sizeof text, "%s, %s (alpha %s, %s), %s, constant (%.9g, %.9g, %.9g, %.9g), %s: source (%.9g, %.9g, "
                  "%.9g) alpha %.9g over (%d, %d, %d)",
                  BlendWord(BlendFactorChoices, blend.Colour.Source).toUtf8().constData(),
                  BlendWord(BlendFactorChoices, blend.Colour.Destination).toUtf8().constData(),
                  BlendWord(BlendFactorChoices, alpha.Source).toUtf8().constData(),
                  BlendWord(BlendFactorChoices, alpha.Destination).toUtf8().constData(),
                  BlendWord(BlendEquationChoices, blend.Equation).toUtf8().constData(), blend.Constant[0],
                  blend.Constant[1], blend.Constant[2], blend.Constant[3], blend.Srgb ? "sRGB" : "8 bits", given.Source[0],
                  given.Source[1], given.Source[2], given.Alpha, given.Destination[0], given.Destination[1],
                  given.Destination[2]);
    return text;
}

class BlendModelTest : public OffscreenTest
{
protected:
    // Compares the model with GL over the set-ups, in passes of at most one framebuffer; returns the
    // cases compared and counts the mismatches, reporting the first few.
    std::size_t Compare(const std::vector<TSetupCases>& setups, std::size_t& mismatches)
    {
        renderer->MakeCurrent();
        std::size_t compared = 0;
        std::vector<TSetupCases> pass;
        std::size_t inPass = 0;
        const auto run = [&] {
            const std::vector<TRgb> gl = Stored(Width, Height, pass);
            std::size_t place = 0;
            for (const TSetupCases& setup : pass)
                for (const TCase& given : setup.Cases) {
                    const TRgb model = BlendArithmeticOf(setup.Blend, given.Source, given.Alpha, given.Destination).Stored;
                    if (model != gl[place] && ++mismatches <= 10)
                        ADD_FAILURE() << Describe(setup.Blend, given) << ": GL (" << gl[place][0] << ", " << gl[place][1]
                                      << ", " << gl[place][2] << "), model (" << model[0] << ", " << model[1] << ", "
                                      << model[2] << ")";
                    ++place;
                }
            compared += place;
            pass.clear();
            inPass = 0;
        };
        for (const TSetupCases& setup : setups) {
            if (inPass + setup.Cases.size() > static_cast<std::size_t>(Width) * Height)
                run();
            pass.push_back(setup);
            inPass += setup.Cases.size();
        }
        run();
        return compared;
    }
};

float Grid(std::mt19937& random)
{
    return static_cast<float>(random() % 21) * 0.05F;
}

float Uniform(std::mt19937& random)
{
    return std::uniform_real_distribution<float>(0.0F, 1.0F)(random);
}

// Every factor pair with every equation, at 8 bits and under sRGB: constant colours on the lab's
// 0.05 grid for half the set-ups and at random for the others, a quarter with alpha factors of
// their own; each set-up with random bytes, alphas on the grid, as bytes and at random, and under
// sRGB source colours as bytes and at random. GL's byte is the expected one.
TEST_F(BlendModelTest, StoresGLsByteForEveryFactorPairAndEquation)
{
    const auto started = std::chrono::steady_clock::now();
    std::mt19937 random(3001);
    std::vector<TSetupCases> setups;
    for (const bool srgb : {false, true})
        for (const TChoice& source : BlendFactorChoices)
            for (const TChoice& destination : BlendFactorChoices)
                for (const TChoice& equation : BlendEquationChoices) {
                    TSetupCases setup;
                    setup.Blend.Colour = {source.Code, destination.Code};
                    setup.Blend.Equation = setup.Blend.EquationAlpha = equation.Code;
                    setup.Blend.Srgb = srgb;
                    const bool onGrid = random() % 2 == 0;
                    for (float& value : setup.Blend.Constant)
                        value = onGrid ? Grid(random) : Uniform(random);
                    if (random() % 4 == 0)
                        setup.Blend.Alpha = TBlendFactors{BlendFactorChoices[random() % 15].Code,
                                                          BlendFactorChoices[random() % 15].Code};
                    for (int k = 0; k < 48; ++k) {
                        TCase given{};
                        for (int c = 0; c < 3; ++c) {
                            given.Source[c] = srgb && random() % 2 == 0 ? Uniform(random)
                                                                         : static_cast<float>(random() % 256) / 255.0F;
                            given.Destination[c] = static_cast<int>(random() % 256);
                        }
                        const int kind = static_cast<int>(random() % 3);
                        given.Alpha = kind == 0   ? Grid(random)
                                      : kind == 1 ? static_cast<float>(random() % 256) / 255.0F
                                                  : Uniform(random);
                        setup.Cases.push_back(given);
                    }
                    setups.push_back(std::move(setup));
                }
    std::size_t mismatches = 0;
    const std::size_t compared = Compare(setups, mismatches);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu set-ups, %zu cases of 3 channels compared with GL, %zu differ, %.1f s\n", setups.size(), compared,
                mismatches, seconds);
    EXPECT_EQ(compared, 2U * 15 * 15 * 5 * 48);
    EXPECT_EQ(mismatches, 0U);
}

// Constant colours whose bytes differ between rounding in float32 half to even and in double half
// away from zero: 0.3 and 0.9 are 76 and 230 in GL; 0.5 is 128 and 0.05 is 13. Each through
// constant-color, zero, a white source over black.
TEST_F(BlendModelTest, ConstantColoursRoundAsGLRoundsThem)
{
    struct Stated
    {
        float Constant;
        int Byte;
    };
    for (const Stated stated : {Stated{0.3F, 76}, Stated{0.9F, 230}, Stated{0.5F, 128}, Stated{0.05F, 13}}) {
        TBlendSetup blend;
        blend.Colour = {GL_CONSTANT_COLOR, GL_ZERO};
        blend.Constant = {stated.Constant, stated.Constant, stated.Constant, stated.Constant};
        EXPECT_EQ(BlendArithmeticOf(blend, {1.0F, 1.0F, 1.0F}, 1.0F, {0, 0, 0}).Stored, (TRgb{stated.Byte, stated.Byte, stated.Byte}))
            << stated.Constant;
        std::size_t mismatches = 0;
        Compare({TSetupCases{blend, {TCase{{1.0F, 1.0F, 1.0F}, 1.0F, {0, 0, 0}}}}}, mismatches);
        EXPECT_EQ(mismatches, 0U) << stated.Constant;
    }
}

// Every byte triple (alpha, source, destination) of the examples' factors, at 8 bits and under
// sRGB, the three channels of a point carrying three of them: a long run, made with
// MORVENTA_BLEND_EVERY_BYTE=1.
TEST_F(BlendModelTest, EveryByteTripleOfTheDefaultFactors)
{
    if (std::getenv("MORVENTA_BLEND_EVERY_BYTE") == nullptr)
        GTEST_SKIP() << "a long run: set MORVENTA_BLEND_EVERY_BYTE=1";
    const auto started = std::chrono::steady_clock::now();
    for (const bool srgb : {false, true}) {
        std::size_t compared = 0;
        std::size_t mismatches = 0;
        TSetupCases setup;
        setup.Blend.Srgb = srgb;
        const auto flush = [&] {
            compared += 3 * Compare({setup}, mismatches);
            setup.Cases.clear();
        };
        for (int alpha = 0; alpha < 256; ++alpha)
            for (int pair = 0; pair < 256 * 256; pair += 3) {
                TCase given{};
                given.Alpha = static_cast<float>(alpha) / 255.0F;
                for (int c = 0; c < 3; ++c) {
                    const int which = std::min(pair + c, 256 * 256 - 1);
                    given.Source[c] = static_cast<float>(which / 256) / 255.0F;
                    given.Destination[c] = which % 256;
                }
                setup.Cases.push_back(given);
                if (setup.Cases.size() == static_cast<std::size_t>(Width) * Height)
                    flush();
            }
        flush();
        std::printf("%s: %zu byte triples compared with GL (the last point of each alpha repeats one), %zu points differ\n",
                    srgb ? "sRGB" : "8 bits", compared, mismatches);
        EXPECT_EQ(mismatches, 0U);
    }
    std::printf("%.1f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

} // namespace
