/*
 * Draws a Dear ImGui window with frame times, render counts and recent log lines over the game.
 * The constructor starts ImGui only when there is a window, and ready_ records that it worked;
 * event handling, drawing and shutdown depend on it. draw() also watches F1 and collects frame
 * times while the window is hidden.
 */
#include "app/DebugOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "ui/HudReadouts.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

namespace hl {

namespace {
#if defined(HL_GLES)
// The shader dialect has to match the context: OpenGL ES 3.0 here, desktop OpenGL 3.3 below.
const char* const kGlslVersion = "#version 300 es";
#else
const char* const kGlslVersion = "#version 330";
#endif
} // namespace

DebugOverlay::DebugOverlay(RenderSystem& render, Scene& scene) : render_(&render), scene_(&scene) {
    if (render.isNull() || !render.window()) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // nothing written beside the game
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(render.window(), render.glContext()) ||
        !ImGui_ImplOpenGL3_Init(kGlslVersion)) {
        Log::warning("debug overlay: Dear ImGui could not start; F1 does nothing");
        ImGui::DestroyContext();
        return;
    }
    ready_ = true;
}

DebugOverlay::~DebugOverlay() {
    if (!ready_) return;
    // The backends go before the context, which holds their state.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void DebugOverlay::handleEvent(const SDL_Event& e) {
    if (ready_ && visible_) ImGui_ImplSDL2_ProcessEvent(&e);
}

void DebugOverlay::draw() {
    if (Input::getKeyDown("F1")) { // through Input, so a script can open it too
        toggle();
        FPSDisplay::shown = visible_; // the HUD's frame-rate readout comes with it
    }
    // A ring of the latest frame times, filled even while hidden so that the graph has a history
    // when opened.
    frameTimes_[frameIndex_++ % frameTimes_.size()] = Time::unscaledDeltaTime() * 1000.0f;
    if (!ready_ || !visible_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Applies only the first time the window appears, so it can be moved afterwards.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 380), ImGuiCond_FirstUseEver);
    ImGui::Begin("Hoverlane (F1)");
    auto stats = render_->stats();
    ImGui::Text("frame %.2f ms  draw calls %d  triangles %ld", Time::unscaledDeltaTime() * 1000.0f,
                stats.drawCalls, stats.triangles);
    // After the increment the index points at the oldest entry, where the plot starts: with 4
    // slots and 6 frames written, that is slot 2. The scale is fixed at 0 to 50 ms.
    ImGui::PlotLines("ms", frameTimes_.data(), int(frameTimes_.size()), int(frameIndex_ % frameTimes_.size()),
                     nullptr, 0.0f, 50.0f, ImVec2(0, 60));
    ImGui::Text("objects %zu  time %.1f  scale %.2f", scene_->objectCount(), Time::time(), Time::timeScale());
    ImGui::Separator();
    ImGui::BeginChild("log");
    // The lines are printed unformatted, so a % in the log is shown as it is.
    for (int i = 0; i < Log::recentCount(); i++)
        ImGui::TextUnformatted(Log::recentLine(i));
    ImGui::EndChild();
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace hl
