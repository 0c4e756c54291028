#pragma once

#include "framework/pools/velmo_object_pool.hpp"

// The pools of the state overlays, their break effects and a few objects the bubble types
// and creatures take (the coloration mask, the hive break, the bee's needle). Both board
// generations share them, so they live outside either namespace. Each is an empty pool of
// itself: template, spawn parent and count are set where the scene is built.

class SniperStatePool final : public VelmoUtils::ObjectPool<SniperStatePool> {};
class CobwebStatePool final : public VelmoUtils::ObjectPool<CobwebStatePool> {};
class CobwebMatchPool final : public VelmoUtils::ObjectPool<CobwebMatchPool> {};
class FreezeStatePool final : public VelmoUtils::ObjectPool<FreezeStatePool> {};
class FreezeMatchPool final : public VelmoUtils::ObjectPool<FreezeMatchPool> {};
class MucusStatePool final : public VelmoUtils::ObjectPool<MucusStatePool> {};
class MucusMatchPool final : public VelmoUtils::ObjectPool<MucusMatchPool> {};
// Also the bat that flies off when the state breaks.
class BatStatePool final : public VelmoUtils::ObjectPool<BatStatePool> {};
class GolemStatePool final : public VelmoUtils::ObjectPool<GolemStatePool> {};
class WaterStatePool final : public VelmoUtils::ObjectPool<WaterStatePool> {};
class WaterMatchPool final : public VelmoUtils::ObjectPool<WaterMatchPool> {};
// Vine and dual vine share the overlay; the break effect takes the triggers "vine" and "dual vine".
class VineStatePool final : public VelmoUtils::ObjectPool<VineStatePool> {};
class VineMatchPool final : public VelmoUtils::ObjectPool<VineMatchPool> {};
class HiveMatchPool final : public VelmoUtils::ObjectPool<HiveMatchPool> {};
class ColoratioMaskPool final : public VelmoUtils::ObjectPool<ColoratioMaskPool> {};
class NiddlePool final : public VelmoUtils::ObjectPool<NiddlePool> {};
// Scene objects only: nothing takes from these.
class DiamondEffPool final : public VelmoUtils::ObjectPool<DiamondEffPool> {};
class FreezeEffPool final : public VelmoUtils::ObjectPool<FreezeEffPool> {};
class WaterEffPool final : public VelmoUtils::ObjectPool<WaterEffPool> {};
