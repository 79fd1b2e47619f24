#include "appframework/drivers/windows/shaderfiles.h"

#include "appframework/pakinterface.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"

#include <map>

namespace {

// Every program below is the body of main() of a pixel program: it reads
// the pixel registers c[], the samplers s0 and s1 (texture stages 0 and 1),
// the vertex colour v_col and the coordinate pairs v_uv0 and v_uv1, and
// writes o. Pictures and vertex colours carry premultiplied alpha unless
// the caller turned it off.

const char* const kLuma = "    const vec3 luma = vec3(0.299, 0.587, 0.114);\n";

// Basic: c0 multiplies the colour and c1 is added to it (r, g, b, a in 0 to
// 1). The addend is weighted by alpha so that transparent parts of a
// premultiplied picture stay transparent during a flash; with c0 = 1 and
// c1 = 0 it draws exactly as no shader does.
const char* const kBasic = "    vec4 t = texture(s0, v_uv0) * v_col * c[0];\n"
                           "    t.rgb += c[1].rgb * t.a;\n"
                           "    o = t;\n";

// Brighten: the picture's silhouette filled with the vertex colour; drawn
// a second time in white over a picture, it flashes it.
const char* const kBrighten = "    o = texture(s0, v_uv0).a * v_col;\n";

// Saturate: nothing gives it inputs beyond the basic colour registers; it
// draws as the basic shader with the saturation doubled.
std::string Saturate()
{
    return std::string(kLuma)
        + "    vec4 t = texture(s0, v_uv0) * v_col * c[0];\n"
          "    t.rgb += c[1].rgb * t.a;\n"
          "    o = vec4(clamp(mix(vec3(dot(t.rgb, luma)), t.rgb, 2.0), 0.0, t.a), t.a);\n";
}

// Desaturate: c2.x is the amount of colour kept, 1 full colour, 0 grey.
std::string Desaturate()
{
    return std::string(kLuma)
        + "    vec4 t = texture(s0, v_uv0);\n"
          "    o = vec4(mix(vec3(dot(t.rgb, luma)), t.rgb, c[2].x), t.a) * v_col;\n";
}

// Grayscale: the picture in grey.
std::string Grayscale()
{
    return std::string(kLuma)
        + "    vec4 t = texture(s0, v_uv0);\n"
          "    o = vec4(vec3(dot(t.rgb, luma)), t.a) * v_col;\n";
}

// Hue shift: nothing binds it; the colour turned about the grey axis by
// c2.x radians.
const char* const kHueShift = "    vec4 t = texture(s0, v_uv0) * v_col;\n"
                              "    vec3 k = vec3(0.57735027);\n"
                              "    float cosA = cos(c[2].x);\n"
                              "    float sinA = sin(c[2].x);\n"
                              "    vec3 rgb = t.rgb * cosA + cross(k, t.rgb) * sinA\n"
                              "        + k * dot(k, t.rgb) * (1.0 - cosA);\n"
                              "    o = vec4(clamp(rgb, 0.0, t.a), t.a);\n";

// Invert: the picture's colours inverted within its alpha.
const char* const kInvert = "    vec4 t = texture(s0, v_uv0);\n"
                            "    o = vec4(t.a - t.rgb, t.a) * v_col;\n";

// Mask: the stage-0 picture shown where the stage-1 picture is opaque.
const char* const kMask = "    o = texture(s0, v_uv0) * texture(s1, v_uv1).a * v_col;\n";

// Two textures, for watery layers drawn with premultiplied alpha off:
// stage 0 the layer's picture, stage 1 the watery tile (wrapping). c5 is
// (scroll u, scroll v, -, strength) and c6 (phase u, phase v, -, wobble):
// the picture's look-up wobbles by up to the wobble amount, and the tile,
// scrolled, modulates it (twice its colour, so a mid-grey tile changes
// nothing) to the strength.
const char* const kTwoTex
    = "    vec2 wave = c[6].w * vec2(sin(c[6].x + v_uv0.y * 6.2831853), sin(c[6].y + v_uv0.x * 6.2831853));\n"
      "    vec4 picture = texture(s0, v_uv0 + wave) * v_col;\n"
      "    vec3 tile = texture(s1, v_uv1 + c[5].xy).rgb * 2.0;\n"
      "    o = vec4(clamp(picture.rgb * mix(vec3(1.0), tile, c[5].w), 0.0, 1.0), picture.a);\n";

// Distortion: stage 0 looked up off its place by the stage-1 normal map
// (its red and green from -1 to 1) times the strength c4.x.
const char* const kDistort = "    vec2 offset = (texture(s1, v_uv1).rg * 2.0 - 1.0) * c[4].x;\n"
                             "    o = texture(s0, v_uv0 + offset) * v_col;\n";

// Cloak: the distortion, plus the tint c3 added within the alpha.
const char* const kCloak = "    vec2 offset = (texture(s1, v_uv1).rg * 2.0 - 1.0) * c[4].x;\n"
                           "    vec4 t = texture(s0, v_uv0 + offset) * v_col;\n"
                           "    t.rgb += c[3].rgb * t.a;\n"
                           "    o = t;\n";

// A 3 x 3 Sobel filter of one value of stage 0 (the expression reads the
// texel t) over texels of 1 / c2.xy; leaves the edge strength in edge.
std::string SobelEdge(const std::string& value)
{
    std::string code = "    vec2 d = 1.0 / max(c[2].xy, vec2(1.0));\n"
                       "    float s[9];\n"
                       "    for (int i = 0; i < 9; ++i) {\n"
                       "        vec4 t = texture(s0, v_uv0 + vec2(float(i % 3 - 1), float(i / 3 - 1)) * d);\n"
                       "        s[i] = ";
    code += value;
    code += ";\n"
            "    }\n"
            "    float gx = (s[2] + 2.0 * s[5] + s[8]) - (s[0] + 2.0 * s[3] + s[6]);\n"
            "    float gy = (s[6] + 2.0 * s[7] + s[8]) - (s[0] + 2.0 * s[1] + s[2]);\n"
            "    float edge = clamp(length(vec2(gx, gy)), 0.0, 1.0);\n";
    return code;
}

// Sobel, for the glow round a limb: c2 = (width, height) of the stage-0
// silhouette; a white outline of its edges in the vertex colour.
std::string Sobel()
{
    return SobelEdge("t.a") + "    o = edge * v_col;\n";
}

// Sobel with two textures, the pencil-sketch look drawn over paper: stage
// 0 the frame (c2 = its width and height), stage 1 the sketch texture
// (wrapping). Edges of the frame's brightness above the threshold c3.x, and
// the frame's dark areas hatched by the sketch's strokes, are drawn as
// graphite.
std::string Sobel2Tex()
{
    return std::string(kLuma) + SobelEdge("dot(t.rgb, luma)")
        + "    float lines = clamp((edge - c[3].x) / max(1.0 - c[3].x, 0.001), 0.0, 1.0);\n"
          "    float hatch = 1.0 - dot(texture(s1, v_uv1).rgb, luma);\n"
          "    float shade = (1.0 - dot(texture(s0, v_uv0).rgb, luma)) * hatch;\n"
          "    float ink = max(lines, shade);\n"
          "    o = vec4(vec3(0.15) * ink, ink) * v_col;\n";
}

// Blur: the mean of stage 0 at its place and at the twelve offsets in
// c0.xy to c11.xy (texture coordinates).
const char* const kBlur = "    vec4 sum = texture(s0, v_uv0);\n"
                          "    for (int i = 0; i < 12; ++i)\n"
                          "        sum += texture(s0, v_uv0 + c[i].xy);\n"
                          "    o = sum / 13.0 * v_col;\n";

const std::map<std::string, std::string>& BuiltinPixelShaders()
{
    static const std::map<std::string, std::string> programs = {
        { "basic", kBasic },
        { "brighten", kBrighten },
        { "saturate", Saturate() },
        { "desaturate", Desaturate() },
        { "grayscale", Grayscale() },
        { "hueshift", kHueShift },
        { "invert", kInvert },
        { "mask", kMask },
        { "twotex", kTwoTex },
        { "distort", kDistort },
        { "distort_fullscreen", kDistort },
        { "cloak", kCloak },
        { "sobel", Sobel() },
        { "sobel2tex", Sobel2Tex() },
        { "blur", kBlur },
    };
    return programs;
}

const char* const kVertexShaderName = "vs";

// The name a shader path gives: the file name in lower case without its
// ".o"; empty for a file of another extension.
std::string ShaderName(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    std::string name = StringToLower(separator == std::string::npos ? path : path.substr(separator + 1));
    const std::string extension = ".o";
    if (name.size() <= extension.size()
        || name.compare(name.size() - extension.size(), extension.size(), extension))
        return std::string();
    return name.substr(0, name.size() - extension.size());
}

} // namespace

bool ReadPixelShaderCode(const std::string& path, std::string& code)
{
    std::string bytes;
    if (Pak::ReadWholeFile(path, Pak::SOURCE_DEFAULT, bytes) == Pak::READ_WHOLE_OK && IsShaderText(bytes)) {
        code = bytes;
        return true;
    }
    const auto builtin = BuiltinPixelShaders().find(ShaderName(path));
    if (builtin == BuiltinPixelShaders().end())
        return false;
    code = builtin->second;
    return true;
}

bool PlainFormRegisters(const std::string& code, std::vector<float>& values)
{
    // The basic shader with c0 = 1 and c1 = 0, which most pictures are
    // drawn with, multiplies the picture by the vertex colour and nothing
    // else.
    if (code != kBasic)
        return false;
    values = { 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    return true;
}

bool IsBuiltinVertexShader(const std::string& path)
{
    return ShaderName(path) == kVertexShaderName;
}

bool IsShaderText(const std::string& bytes)
{
    if (bytes.empty())
        return false;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        const bool space = code == '\t' || code == '\n' || code == '\r' || code == '\f' || code == '\v';
        if ((code < 0x20 && !space) || code == 0x7F)
            return false;
    }
    return true;
}

void ReportShaderLoadFailure(const std::string& path)
{
    SYS()->ShowMessage(StrFormat("Error loading shader %s\n", path.c_str()));
}
