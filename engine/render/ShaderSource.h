#pragma once
// The renderer's shaders are written once, without a #version line; this gives them the opening
// lines of the shading language the current context speaks: GLSL 3.30 core on the desktop's
// OpenGL 3.3, GLSL ES 3.00 on OpenGL ES 3.0 (phones, and the desktop when asked for ES).
//
// A body must keep to what both languages share: inputs and outputs with explicit locations, no
// built-in names reused for variables, no desktop-only functions or qualifiers. ES fragment
// shaders have no default float precision; the ES opening sets it to highp, which every ES 3.0
// device supports in both stages.

#include <string>
#include <string_view>

namespace Engine {

enum class ShaderDialect {
    Glsl330Core,  // OpenGL 3.3 core
    GlslEs300,    // OpenGL ES 3.0
};

// The dialect of the OpenGL context current on this thread (there must be one).
ShaderDialect CurrentShaderDialect();

// `body` with the #version and precision lines of `dialect` before it.
std::string ShaderSource(ShaderDialect dialect, std::string_view body);

}  // namespace Engine
