/*
 * Spreads a six-bit neighbour mask over the edge pieces, skipping those that are gone; a mask of 5
 * joins pieces 0 and 2.
 */
#include "game/board/overlays/cobweb_controller.hpp"

namespace Test_Version {
namespace {

bool Bit(int mask, int index) { return ((mask >> index) & 1) != 0; }

} // namespace

void _CobwebController::InitCobwebState(int edgeInfo) {
  for (int i = 0; i < kEdgeCount; ++i) {
    if (_CobwebEdgeController* edge = cobwebEdgeCtrls[static_cast<std::size_t>(i)].Get()) {
      edge->EnterAnim(Bit(edgeInfo, i));
    }
  }
}

void _CobwebController::CheckEdgeState(int edgeInfo) {
  for (int i = 0; i < kEdgeCount; ++i) {
    if (_CobwebEdgeController* edge = cobwebEdgeCtrls[static_cast<std::size_t>(i)].Get()) {
      // Each live piece gets its bit, changed or not, as no earlier mask is kept here.
      edge->SetEdgeState(Bit(edgeInfo, i));
    }
  }
}

} // namespace Test_Version
