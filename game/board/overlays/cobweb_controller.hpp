#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/board/overlays/cobweb_edge_controller.hpp"

namespace Test_Version {

// The cobweb overlay: six edge pieces, piece i facing neighbour i in neighborRowColAt order
// (upper-left, upper-right, left, right, lower-left, lower-right), each joined while that
// neighbour cell holds a bubble.
class _CobwebController final : public engine::Component {
 public:
  static constexpr int kEdgeCount = 6;

  // Set where the template is built.
  std::array<engine::Ref<_CobwebEdgeController>, kEdgeCount> cobwebEdgeCtrls;

  // A fresh overlay: every piece enters, joined where bit i of edgeInfo is set.
  void InitCobwebState(int edgeInfo);
  // Pieces whose bit changed join or part.
  void CheckEdgeState(int edgeInfo);
};

} // namespace Test_Version
