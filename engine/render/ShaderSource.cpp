/*
 * Asks libepoxy which kind of OpenGL context is current and builds shader text to suit it.
 */
#include "engine/render/ShaderSource.h"

#include <epoxy/gl.h>

namespace Engine {

ShaderDialect CurrentShaderDialect() {
    return epoxy_is_desktop_gl() ? ShaderDialect::Glsl330Core : ShaderDialect::GlslEs300;
}

std::string ShaderSource(ShaderDialect dialect, std::string_view body) {
    std::string source = dialect == ShaderDialect::GlslEs300 ? "#version 300 es\nprecision highp float;\n"
                                                              : "#version 330 core\n";
    // GLSL accepts #version only ahead of all other code, so the body goes last.
    source += body;
    return source;
}

}  // namespace Engine
