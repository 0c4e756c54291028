#pragma once

#include "framework/pools/velmo_object_pool.hpp"

// The pools of the board's creatures and short-lived effects. Both board generations and the
// screens share them, so they live outside either namespace. Each is an empty pool of itself:
// template, spawn parent and count are set where the scene is built.

// Bees of hive and pixie bubbles; a bee comes back once it has left the board.
class BeePool final : public VelmoUtils::ObjectPool<BeePool> {};
// Birds out of erased bird eggs; back at the end of their flight.
class BirdPool final : public VelmoUtils::ObjectPool<BirdPool> {};
// The arrival effect at the rescue counter.
class BirdRescuePool final : public VelmoUtils::ObjectPool<BirdRescuePool> {};
// The colour-erase burst of colour, coloration, pixie and stone bubbles.
class ColorMatchPool final : public VelmoUtils::ObjectPool<ColorMatchPool> {};
// A step an erased add-step bubble grants, flying to the shooter.
class AddStepMotionPool final : public VelmoUtils::ObjectPool<AddStepMotionPool> {};
// One lightning segment of the thunder chain.
class ThunderChainPool final : public VelmoUtils::ObjectPool<ThunderChainPool> {};
// The break of the first generation's triple-pixie bubble.
class TriplePixieMatchPool final : public VelmoUtils::ObjectPool<TriplePixieMatchPool> {};
// The trail the Rainbow booster sends to every bubble it erases.
class PixieEffPool final : public VelmoUtils::ObjectPool<PixieEffPool> {};
// Scene objects only: nothing takes from these.
class CrossMatchPool final : public VelmoUtils::ObjectPool<CrossMatchPool> {};
class BombEffPool final : public VelmoUtils::ObjectPool<BombEffPool> {};
class ChargeEngryPool final : public VelmoUtils::ObjectPool<ChargeEngryPool> {};
class ChargeFlyPool final : public VelmoUtils::ObjectPool<ChargeFlyPool> {};
class EclipseEffPool final : public VelmoUtils::ObjectPool<EclipseEffPool> {};
class PreviewHitEffPool final : public VelmoUtils::ObjectPool<PreviewHitEffPool> {};
class SnipeEffPool final : public VelmoUtils::ObjectPool<SnipeEffPool> {};
