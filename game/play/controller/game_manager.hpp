#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/physics2d/physics_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/util/event.hpp"
#include "framework/singletons/singleton_mono.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "game/board/board_play.hpp"
#include "game/board/bubbles/board_in_play.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/board/geometry/hexagon_point.hpp"
#include "game/board/search/erase_item.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/play/aim/aim_board.hpp"
#include "game/play/aim/aim_play.hpp"
#include "game/play/aim/shot_aim.hpp"
#include "game/play/controller/game_window_play.hpp"
#include "game/play/shooter/operations_area_controller.hpp"
#include "game/play/shooter/shooter_play.hpp"

namespace Test_Version {

class _BossModeManager;
class _SoarModeManager;

// The level controller: one scene object that holds the board of the level in play, starts
// each level from its record, turns the aim's release into a shot, flies and lands it, and
// closes or continues the level for the screens. It has no per-frame routine; everything it
// does starts from its first frame, input, the game window, tweens and delayed calls.
class _GameManager final : public VelmoUtils::SingletonMono<_GameManager>,
                           public AimPlay,
                           public ShooterPlay,
                           public BoardPlay {
 public:
  static constexpr float _bubbleRadius = HexGrid::_bubbleRadius;
  static constexpr int _maxShownRow = 11;
  static constexpr int _maxShownCol = 11;
  static constexpr float _lockedTheta = ShotAim::kLockedTheta;
  // Shot flight, world units per second.
  static constexpr float kShootSpeed = 40.0f;
  // From the landing to the erase check.
  static constexpr float kEraseCheckDelay = 0.08f;
  // Frames between the banner's show and the shooter's fill.
  static constexpr int kShooterFillFrames = 20;
  // The enter scroll, units per second.
  static constexpr float kEnterScrollSpeed = 20.0f;
  // Until the turn end of the next step: the wait after a landing before the step test.
  static constexpr float kTurnEndDelay = 0.175f;
  // The granted step's animator state on its arrival at the shooter.
  static constexpr const char* kAddStepGetState = "Addstep_get";

  // The board's erase request, under the name level play gives it.
  using EraseItem = Test_Version::EraseItem;
  // A creature waiting for the shot to resolve.
  struct WaitItem {
    std::string key;
    engine::Ref<engine::GameObject> go;
  };
  // Free cells at the edge of the held board with the colours of their held neighbours, in
  // the order they were found.
  using LandingMap = std::vector<std::pair<int, int>>;

  _GameManager();
  ~_GameManager() override;

  // Editor references, set where the scene is built. gameStage must be an ancestor of
  // stageContent that only ever moves vertically.
  engine::Ref<UIWindowBase> gameWindow;
  engine::Ref<_OperationsAreaController> operationsCtrl;
  engine::Ref<engine::GameObject> previewCursor;
  engine::Ref<engine::LineRenderer> hintLine;
  engine::Ref<engine::Transform> guideArea;
  engine::Ref<engine::Transform> under11Row;
  engine::Ref<engine::Transform> shootPoint;
  // The Boss and Soar managers, in the stage content's frame; active only in their levels.
  engine::Ref<_BossModeManager> bossModeManager;
  engine::Ref<_SoarModeManager> soarModeManager;
  // The board's stage nodes live in the board; these set them.
  void SetStage(engine::Transform* gameStage, engine::Transform* stageContent);

  engine::Event<> onGameBegin;
  engine::Event<> onGameEnd_;
  engine::Event<> onGameOver;
  engine::Event<> onStepAfter_;
  engine::Event<int> onUseGamingProp;

  // --- Level start (game window) ---
  void BeginGame(GameMode gameMode);
  // Places stageContent and under11Row from the safe rectangle in screen pixels.
  void changeGameStageBase(engine::Rect safeArea);
  void disPlayGuideShootBubble();
  void hideGuideShootBubble();
  void initializeClassicMode();
  // Bird eggs stay eggs and make the target; both rescue scores start at 0.
  void initializeRescueMode();
  void enterAnim();
  // Boss (game_manager_boss.cpp) and Soar (game_manager_soar_mode.cpp).
  void initializeBossMode();
  void bossModeEnterAnim();
  void initializeSoarMode();
  void soarModeEnterAnim();

  // --- Level token ---
  // Changes at every level end. Work scheduled for one level (delayed calls, flights, track
  // refills, bullets, dragon moves) checks it and does nothing once its level has ended.
  bool IsLevelToken(std::uint32_t token) const { return token == levelToken_; }
  // The callback, run only while this controller lives and the level it was made in goes on.
  template <class F>
  auto InLevel(F callback) {
    return [self = engine::Ref<_GameManager>(this), token = levelToken_, callback](auto&&... args) mutable {
      _GameManager* manager = self.Get();
      if (manager == nullptr || !manager->IsLevelToken(token)) return;
      callback(std::forward<decltype(args)>(args)...);
    };
  }

  // --- Shot (AimPlay) ---
  bool waitShoot() const override { return waitShoot_; }
  void SetWaitShoot(bool value) override { waitShoot_ = value; }
  PropType currPropType() const override { return currPropType_; }
  BubbleColor StandbyColor() const override;
  void shootBubble(int row, int col) override;
  // Pushes the bubbles within radius cells (-1 means 2) away from the centre and back.
  void _tireForce(int row, int col, int radius, float amplitude);
  void _tireForceUpward(int row, int col, float amplitude);

  // --- Erase phase ---
  void checkEraseBubbles(int row, int col);
  // The group of the bubble's lowest colour around the cell, in the order cells were reached
  // (the centre first); the colour is written to matchColor.
  std::vector<int> getMatchItems(int row, int col, BubbleColor* matchColor) const;
  std::vector<EraseItem> getHitItems(int row, int col) const;
  void eraseMatchItems(int row, int col, std::vector<int> keys, BubbleColor matchColor, int leastCnt, int turn,
                       float delay);
  // Items with their wait times; (-1, -1): no centre.
  void eraseEffectItems(std::vector<EraseItem> items, float delay, int row, int col);
  // The cells an erased special bubble takes with it; false (and nothing) for every other.
  bool checkEraseItemPerform(_BubbleBaseController* bubble, int row, int col, std::vector<EraseItem>& range);
  // A thunder's lightning path (its own cell first, at 0) and then its ring of neighbours; the
  // path's cells also go to the thunder manager as the chain to draw.
  std::vector<EraseItem> findThunderRange(int row, int col);

  // --- Creature attacks ---
  // A random candidate of the visible window: a bubble that is neither a diamond nor a
  // golem_off one. (-1, -1) and false when there is none.
  bool findPixieAttackPoint(int& row, int& col) const;
  // The same choice for the draw k of 0..positions-1: the first candidate at or after
  // position k in row-major order (11 a row), else the last one before it.
  bool findPixieAttackPoint(int k, int& row, int& col) const;
  // A queued bee stings its target; false when it has none (it is then sent away).
  bool checkPixiePerform(engine::GameObject* pixie);
  // A colour group the bee took, erased from its sting's time on; the colour and turn are
  // kept for the match erase's shape and not read.
  void erasePixieMatchItems(int row, int col, std::vector<int> keys, BubbleColor matchColor, int leastCnt, int turn,
                            float delay);
  // A copter strikes its target and the six cells round it; false when it has none.
  bool checkCopterPerform(engine::GameObject* copter);
  // Scheduled erases and flying creatures the turn still waits for.
  std::size_t processObjectCount() const { return _processObjects.size(); }

  // --- Drop ---
  void checkDropBubbles();
  // Keys of the bubbles nothing holds, in the board table's key order.
  std::vector<int> getDropItems() const;
  std::vector<int> getCobwebBubbles() const;
  bool isNullRowCol(int row, int col) const;

  // --- Turn end ---
  void checkStageMotion();
  void checkWaittingItems();
  void checkLandingItems();
  void checkPerformItems();
  void recycleLandingItems();
  void recyclePerformItems();
  void toNextTurn();
  bool checkGameClear() const;
  void scanStageBubblesOnGameBegin();
  void scanVisibleStageBubbles();
  void scanVisibleStageBubblesAfterStep();
  LandingMap getPlaceableEdgeColorInfo() const;
  void checkBatLanding(engine::GameObject* object, LandingMap& map);
  void checkBirdLanding(engine::GameObject* object, LandingMap& map);
  const std::deque<WaitItem>& performQueue() const { return performQueue_; }
  const std::deque<WaitItem>& landingQueue() const { return landingQueue_; }

  // --- Next shooter colour ---
  // One probe ray walk like the aim's, without its angle limit; true with the free cell a shot
  // along it would settle in.
  bool tryFindEdgeSettablePosition(engine::Vector2 shootPosition, engine::Vector2 mousePosition, int& row,
                                   int& col) const;
  void checkColorRule();
  float getStepProgress();
  float getGameProgress();
  int getNormalResult(const std::vector<int>& reachable);
  int getAntiResult(const std::vector<int>& reachable);
  // The group a bubble of matchColor at the cell would join, within the visible window.
  std::vector<int> getMatchItems(int ctrRow, int ctrCol, BubbleColor matchColor) const;
  int getEdgeColorMask() const;
  bool isAntiRuleOn() const { return isAntiRule; }
  bool checkPoint(int index) const { return index == 1 ? checkPoint1 : index == 2 ? checkPoint2 : checkPoint3; }
  float stepProgressValue() const { return stepProgress; }
  float gameProgressValue() const { return gameProgress; }
  // Tests and the turn end set it as a shot would.
  void SetShootColor(BubbleColor color) { shootColor_ = color; }

  // --- Level end (screens) ---
  void EndGame();
  void ContinueGame();
  void clearBoardCache();

  // --- ShooterPlay and BoardPlay ---
  engine::Event<>& onGameEnd() override { return onGameEnd_; }
  engine::Event<>& onStepAfter() override { return onStepAfter_; }
  int calculateEdgeColor() override;
  void RemoveFromProcessObjects(engine::Ref<engine::GameObject> object) override;
  void AddLandingQueue(const std::string& key, engine::Ref<engine::GameObject> object) override;
  void AddPerformQueue(const std::string& key, engine::Ref<engine::GameObject> object) override;
  // The game window's rescue counter while it is the current window.
  std::optional<engine::Vector3> BirdTarget() const override;
  void OnBirdRescued() override;
  void OnBirdOut() override;
  // The steps count at once; each flies from the position to the shooter and is left to play
  // as it arrives.
  void SetAddStepMotion(engine::Vector2 position, int count) override;

  // --- Pre-level boosters (game_manager_prep_props.cpp) ---
  // Called per target with the seconds until its bubble changes and the bubble's world point.
  using PropEnterAnimCallback = std::function<void(float, engine::Vector3)>;
  static constexpr float kPropReplaceDelay = 0.6f;
  // Picks and queues the cells of each booster in the mask (Pixie 3, Thunder 2, Copter 2 per
  // count; counts are Pixie, Thunder, Copter, nullptr meaning 1 each); the board stays as it is.
  void UsePrepProp(PropType mask, const std::array<int, 3>* counts);
  // Each empties its queue: the callback (may be empty) per cell, the cell's bubble replaced
  // 0.6 s later, and 0.6 s after the call one pulse and "previousitemin".
  void PixiePropEnterAnim(const PropEnterAnimCallback& animCallback);
  void ThunderPropEnterAnim(const PropEnterAnimCallback& animCallback);
  void CopterPropEnterAnim(const PropEnterAnimCallback& animCallback);
  const std::deque<HexagonPoint>& pixiePropQueue() const { return _pixiePropQueue; }
  const std::deque<HexagonPoint>& thunderPropQueue() const { return _thunderPropQueue; }
  const std::deque<HexagonPoint>& copterPropQueue() const { return _copterPropQueue; }

  // --- Targets on the board (game_manager_color_points.cpp), shared with the boss's bullets ---
  // Keys of the state-free Color and Bicolor bubbles of rows baseRow..topRow and columns
  // 0..10, row by row.
  std::vector<int> getColorPoints() const;
  // count cells taken out of points, each handed to action (row, col): at random, or all in
  // their order when fewer are left than asked for.
  static void randGetBubble(std::vector<int>& points, int count, const std::function<void(int, int)>& action);

  // --- Boss levels (game_manager_boss.cpp) ---
  // The bullet's flight from the boss to its target cell.
  static constexpr float kBossBulletSeconds = 0.6f;
  // A bee of a pixie-hurt boss hurts it by this much.
  static constexpr int kPixieBossDamage = 3;
  // Fires that many bullets at state-free colour bubbles of the window.
  void onBossAttack(int attachCnt);
  // A track bubble's erase: a match sends a hit to the boss, which the turn waits for.
  void BossModeEraseBubble(engine::GameObject* bubble);
  // A track bubble registered at its cell; the track moves it there.
  void BossModeSettleBubble(int row, int col, _BubbleBaseController* bubble);

 private:
  // Pre-level boosters: the enter animation of one booster kind over its queue.
  void PropEnterAnim(std::deque<HexagonPoint>& queue, PropType propType, const PropEnterAnimCallback& animCallback);
  void replacePropBubble(int row, int col, PropType propType);
  std::deque<HexagonPoint> _pixiePropQueue;
  std::deque<HexagonPoint> _thunderPropQueue;
  std::deque<HexagonPoint> _copterPropQueue;
  std::uint32_t levelToken_ = 0;

 public:
  // Developer entry: the next first frame loads the current level and opens the game window
  // as the very first start does (its grants still come only with the very first start).
  static void OpenLevelOnStart(bool value);

  // --- What scripts, dumps and tests read ---
  BubbleBoard& board() { return board_; }
  const BubbleBoard& board() const { return board_; }
  const ShotAim* aim() const { return aim_.get(); }
  bool isDisplayGuideShootBubble() const { return isDisplayGuideShootBubble_; }
  // The last fired shot's polyline (world points, ending at the target cell's centre);
  // empty before the first shot.
  const std::vector<engine::Vector2>& lastFlightPath() const { return lastFlightPath_; }
  // The state is Playing, nothing is resolving and the shooter has a bubble to fire.
  bool CanAcceptShot() const;
  // World centre of a cell of the board.
  engine::Vector3 CellWorldPosition(int row, int col) const;
  // The game window's operations, when the window is set and is one.
  GameWindowPlay* GameWindow() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The bubble with the given pool key, initialised and placed; nullptr with an error line
  // when the key cannot be made.
  _BubbleBaseController* PlaceBubble(const std::string& poolKey, BubbleType type, BubbleColor color, int state,
                                     int row, int col);
  // The enter scroll and the banner; afterFill (may be empty) runs in the action that fills
  // the shooter, while this level goes on.
  void enterScroll(std::function<void()> afterFill);
  void OnBannerShown(std::function<void()> afterFill);
  // Follows onUseGamingProp: the booster the next release uses.
  void changeInGameProp(int propType);
  void FlyShot(_BubbleBaseController* bubble, int row, int col);
  void OnShotLanded(engine::Ref<_BubbleBaseController> bubble, int row, int col);
  // Score of one colour over the reachable cells, by the normal or the anti rule.
  float getColorScore(const std::vector<int>& reachable, BubbleColor color, bool antiRule);
  int getFallbackResult() const;
  void JoinProcess(engine::GameObject* object);
  // The visible walk of both scans: cobwebs always, add-step count-downs after a step.
  void scanVisibleBubbles(bool afterStep);
  // A spent add-step bubble becomes a random colour bubble with its states.
  void replaceSpentStep(int row, int col, _BubbleBaseController* spent);
  // A shot that hit an eclipse is swallowed by it; wait is the wave list's time.
  void checkEclipseSwallow(const _BubbleBaseController* refusing, int row, int col, int centreRow, int centreCol,
                           float wait);
  // Appends an arrow's ray, one axial step (dq, dr) at a time, while it stands in the window.
  void arrowRay(int row, int col, int dq, int dr, std::vector<EraseItem>& range) const;
  // Logs the chain findThunderRange collected and has it drawn from the wave's delay.
  void drawThunderChain(float delay);
  void turnEnd();
  // The win's board clear: every bubble plays its final drop, the table empties and the
  // waiting creatures are ended.
  void finalDrop();
  // Through the popup cache; an unregistered popup leaves the level waiting, with an error line.
  static void ShowResultPopup(const char* name);
  // Soar: the dragon's entry and first climb; its cell recorded; the window shift for a climb
  // to settleRow; the turn end once the dragon has climbed cells (0: it stayed); the win.
  void soarEnter();
  void dragonAt(int row, int col);
  // The cell the dragon holds (where it sits, or where its climb ends): no shot or landing
  // creature takes it, and the aim stops at it as at a bubble.
  void closeDragonCell(int row, int col);
  // One climb from (oRow, oCol) along the track towards (goalRow, goalCol): the cell it ends in
  // is closed from the start; on arrival the dragon's cell is recorded, a climb of cells logs
  // "dragon", then arrived (row, col, cells passed) runs.
  void soarClimb(const std::optional<std::vector<engine::Vector2>>& track, int oRow, int oCol, int goalRow, int goalCol,
                 std::function<void(int, int, int)> arrived);
  void soarShiftWindow(int settleRow);
  void soarArrived(int settleRow, int settleCol, int cells);
  void soarWin();
  // The board walk of the Classic and Rescue set-ups; the number of bird eggs kept as eggs.
  int placeLevelBubbles(GameMode mode);
  // Ends one queued creature that will not act: a bat's bubble or an egg is erased, a bee or
  // a copter is sent off.
  static void endWaitItem(const WaitItem& item);
  // A bee of a pixie-hurt boss stings the boss instead of the board; false in every other case.
  bool checkPixieBossAttack(engine::GameObject* pixie);
  // The Boss and Soar branches of toNextTurn: the track refill's time, and the dragon's climb
  // with its own goal test and refill.
  float bossFillTracks();
  // What a boss bullet does on arrival at its cell.
  void bossBulletArrived(int row, int col);
  void soarTurnEnd();

  BubbleBoard board_;
  std::unique_ptr<BoardInPlay::Scope> boardScope_;
  std::unique_ptr<GameBoardAim<_BubbleBaseController>> boardAim_;
  std::unique_ptr<ShotAim> aim_;

  double gameStartTime_ = 0.0;
  bool isAntiRule = false;
  bool checkPoint1 = false;
  bool checkPoint2 = false;
  bool checkPoint3 = false;
  float stepProgress = 0.0f;
  float gameProgress = 0.0f;
  BubbleColor shootColor_ = BubbleColor::Null;
  PropType currPropType_ = PropType::Null;
  bool waitShoot_ = false;
  bool isDisplayGuideShootBubble_ = false;
  std::vector<int> guideSteps_;
  std::vector<engine::Vector2> lastFlightPath_;
  std::unordered_set<int> fixedPoint;
  std::unordered_set<int> removeSet;
  std::unordered_set<engine::ObjectId> _processObjects;
  // Cell keys of the last lightning path, for the dump.
  std::vector<int> thunderChain_;
  std::deque<WaitItem> performQueue_;
  std::deque<WaitItem> landingQueue_;
  bool awake_ = false;

  engine::ScopedConnection safeAreaConnection_;
  engine::ScopedConnection propConnection_;
  engine::ScopedConnection tutorialConnection_;
  engine::ScopedConnection stateConnection_;
  engine::ScopedConnection stepConnection_;
  engine::ScopedConnection scanConnections_[2];

  // --- In-level boosters (game_manager_boosters.cpp) ---
 public:
  // The Rocket's beam: a rectangle this half-size, centred this far out along the aim, and the
  // ray that ends its polyline.
  static constexpr engine::Vector2 kRocketBeamHalfSize{0.5f, 10.0f};
  static constexpr engine::Vector2 kRocketBeamCentre{0.0f, 10.0f};
  static constexpr float kRocketRayLength = 20.0f;
  static constexpr int kBangRadius = 2;
  static constexpr int kBangJiggleRadius = 4;
  static constexpr float kBangJiggleAmplitude = 0.8f;
  // Rows from baseRow the Rainbow looks through.
  static constexpr int kRainbowRows = 11;
  // The Rainbow's trails wind up this long before they fly; every erase waits as long.
  static constexpr float kRainbowRushSeconds = 0.875f;

  // The four aims; each rebuilds the booster's polyline and lights the cells it would take.
  bool tryFindRocketRange(engine::Vector2 shootPosition, engine::Vector2 mousePosition);
  bool tryFindMissileRange(engine::Vector2 shootPosition, engine::Vector2 mousePosition, int& row, int& col);
  bool tryFindBangRange(engine::Vector2 shootPosition, engine::Vector2 mousePosition, int& row, int& col);
  bool tryFindRainbowRange(engine::Vector2 shootPosition, engine::Vector2 mousePosition, int& row, int& col);
  // The uses of the lit range.
  void usingRocketAnim();
  void usingMissileAnim();
  void usingBangAnim();
  void usingRainbowAnim();
  // A circle against an axis-aligned rectangle (centre, half-size); touching is not enough.
  static bool interSection(engine::Vector2 centre, float radius, engine::Vector2 rectCentre,
                           engine::Vector2 halfSize);
  // Keys of the bubbles within kBangRadius cells of the cell, the cell itself left out, in
  // walk order.
  std::vector<int> _getBangPropRange(int row, int col) const;
  // Visits every cell within radius hex steps of the centre, centre included, by axial column
  // offset and then row offset; cells may lie off the board. pass (may be empty) gets the
  // cells the checker accepts.
  static void findRangeWithAxial(int ctrRow, int ctrCol, int radius, const std::function<bool(int, int)>& checker,
                                 const std::function<void(int, int)>& pass);
  // A Rainbow trail: winds out on a spiral from o in prepTime, then flies to t in motionTime.
  void rushMotion(engine::Transform* trail, engine::Vector3 o, engine::Vector3 t, float prepTime, float motionTime,
                  std::function<void()> then);
  // Wave steps of a cell this far from the Rocket's shoot point (stage units): two cell widths
  // a step, halves to the even step.
  static int RocketSteps(float distance);

  bool TryFindBoosterRange(PropType type, engine::Vector2 shootPosition, engine::Vector2 touchPoint,
                           std::vector<engine::Vector2>& track, HexagonPoint& cell) override;
  void ClearBoosterPreview() override;
  // Spends no step: the turn ends once the erases it scheduled have started.
  void UseBooster(PropType type) override;

  // Keys of the cells whose preview hint the booster aim has lit.
  const std::unordered_set<int>& previewSet() const { return removeSet; }
  // The last booster aim's polyline (world points) and target cell, read by the use.
  const std::vector<engine::Vector2>& boosterTrack() const { return boosterTrack_; }
  const HexagonPoint& boosterPoint() const { return boosterPoint_; }

 private:
  // The opening of the Missile, Bang and Rainbow aims: the polyline and the cell reset, the
  // angle limit, then the bouncing walk; true with the "Placeable" hit.
  bool boosterWalk(engine::Vector2 shootPosition, engine::Vector2 mousePosition, int& row, int& col,
                   engine::RaycastHit2D& hit);
  // Ends the polyline at a hit: replaces a last point nearer than a bubble radius.
  void endBoosterTrack(engine::Vector2 point);
  // Hints on for the new range, off for the old cells it dropped; removeSet becomes it.
  void lightRange();
  // One Thorough request per lit cell, in key order, steps apart by the booster's rule.
  std::vector<EraseItem> boosterEraseItems(const std::function<int(int row, int col)>& steps) const;
  // Starts the booster's wave; a wave that schedules nothing runs the drop check at once.
  void eraseBoosterRange(std::vector<EraseItem> items, float delay);
  void rainbowRush(std::vector<EraseItem> items);

  std::vector<engine::Vector2> boosterTrack_;
  HexagonPoint boosterPoint_{-1, -1, 0, EraseType::Null};
  // The range being built, reused between aims.
  std::vector<int> boosterRange_;

  // --- Soar searches (game_manager_soar.cpp): the dragon's cells and path; they move nothing ---
 public:
  // A node of the path search. F is kept equal to G + H by the setters.
  class AstarNode {
   public:
    AstarNode(int nodeRow, int nodeCol) : row(nodeRow), col(nodeCol) {}
    int row;
    int col;
    // The node this one was reached from; nullptr for the start.
    AstarNode* next = nullptr;
    int G() const { return g_; }
    int H() const { return h_; }
    int F() const { return g_ + h_; }
    void setG(int value) { g_ = value; }
    void setH(int value) { h_ = value; }
    bool isRowCol(int otherRow, int otherCol) const { return row == otherRow && col == otherCol; }

   private:
    int g_ = 0;
    int h_ = 0;
  };
  // A path as stage-local cell centres from the first step to the goal; empty when the goal
  // is the start, none when no path exists.
  using MotionTrack = std::optional<std::vector<engine::Vector2>>;

  // The first free cell, by column, of the largest row from topRow up to 1 (row 0 is never
  // taken). False with (-1, -1) and an error line when none is free: that is no cell to enter.
  bool findDragonEnterPoint(int& row, int& col) const;
  // Breadth-first from the start through free cells, rows down to max(oRow, topRow) + 1: the
  // free cell of the smallest row, the first one visited on a tie; the start when none is
  // higher.
  void findHighestPoint(int oRow, int oCol, int& tRow, int& tCol) const;
  // The same search over any board: taken tells the cells that hold a bubble.
  static void findHighestPoint(const std::function<bool(int, int)>& taken, int topRow, int oRow, int oCol, int& tRow,
                               int& tCol);
  // A* over the free cells within the same row limit; the start is not in the track. None
  // (with "not find" logged) when the goal cannot be reached: the dragon stays where it is.
  MotionTrack getMotionTracker(int oRow, int oCol, int tRow, int tCol) const;
  // findHighestPoint from the cell, then the path to what it found.
  MotionTrack getDragonMotionTrack(int row, int col, int& settleRow, int& settleCol) const;
  // Where the dragon ends a climb from (oRow, oCol) towards (tRow, tCol): the goal when a path
  // was found, its own cell when none was (it does not move, so its cell stays).
  static HexagonPoint soarSettleCell(const MotionTrack& track, int oRow, int oCol, int tRow, int tCol) {
    return track.has_value() ? HexagonPoint(tRow, tCol, 0, EraseType::Null) : HexagonPoint(oRow, oCol, 0, EraseType::Null);
  }
  static void releaseAstarNode(std::vector<AstarNode*>& nodes);
  // For the window already shifted: keys (ascending) of every bubble from topRow down and of
  // every bubble above it held up only through them. A cobweb below the window falls but
  // still holds its neighbours above it.
  std::vector<int> getSoarDropItems() const;
  // The window a soar climb to settleRow shifts to: false (and nothing written) while baseRow
  // is 0 or the goal stays more than four rows below the window's first row.
  static bool soarWindowShift(int baseRow, int settleRow, int& newBaseRow, int& newTopRow);
};

} // namespace Test_Version
