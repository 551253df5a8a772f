#pragma once
#include "engine/render/GlApi.h"

#include <string>

namespace hl {

// One linked shader program. Sources are written without a #version line: the shared header for
// desktop GL 3.3 or GLES 3.0 is put in front, so the same text runs on both.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the compiler's message under `name` and returns false.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void destroy();
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

} // namespace hl
