/*
 * Keeps one process-wide list of renderers: enabling adds to it, disabling removes from it, and
 * AllEnabled returns what the list reports as live.
 */
#include "engine/render/renderer.hpp"

#include "engine/render/enabled_list.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

EnabledList<Renderer>& Enabled() { return ProcessStatic<Renderer, EnabledList<Renderer>>(); }

} // namespace

std::vector<Renderer*> Renderer::AllEnabled() { return Enabled().Live(); }

void Renderer::OnEnable() { Enabled().Add(this); }

void Renderer::OnDisable() { Enabled().Remove(this); }

} // namespace engine
