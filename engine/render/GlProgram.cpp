/*
 * Turns a vertex and a fragment source into one linked program, with a shared header put before
 * each. build() drops the program it held, compiles both stages and stores the new id only once
 * linking has succeeded, so after a failure the id is 0 and the shaders made on the way are
 * deleted.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <vector>

namespace hl {

namespace {

// Desktop GL 3.3 core, or GLES 3.0 on the phone builds; the bodies are the same.
#if defined(HL_GLES)
const char* kHeader = "#version 300 es\n"
#else
const char* kHeader = "#version 330 core\n"
#endif
                      "#ifdef GL_ES\nprecision highp float;\nprecision mediump sampler2D;\n#endif\n";

GLuint compile(const std::string& name, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    // The header goes first because #version must precede all other shader code; null lengths tell
    // GL that both strings end in a zero.
    const char* parts[2] = {kHeader, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length can be 0, and one zeroed character still leaves a valid empty string
        // to log.
        std::vector<char> log(size_t(std::max(len, 1)), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::error("shader '%s' (%s) does not compile: %s", name.c_str(),
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GlProgram::~GlProgram() { destroy(); }

void GlProgram::destroy() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    destroy();
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = vs ? compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion, so both live on until the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(std::max(len, 1)), '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        Log::error("shader '%s' does not link: %s", name.c_str(), log.data());
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

} // namespace hl
