#pragma once

// The one hook through which a bubble shows, breaks and updates its state overlays.
//
// The bubble base calls Build for each state bit it keeps while building overlays, and Break
// for each bit it strips (freeze in the edge effect, dual vine when a layer peels). The
// overlays reach the base's private mask and rebuild through StateBuilderAccess (a friend of
// the base, defined in state_builders.cpp only).

#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

class _BubbleBaseController;
struct StateBuilderAccess;

namespace StateBuilders {

// Shows the overlay of one state bit (initSnipeState ... initVineState). Takes an overlay
// from the state's pool only when the bubble has none of that kind; golem and vine replay
// their animation on every call.
void Build(_BubbleBaseController& bubble, StateType state);

// The break of one state bit that has already left the mask (playStateAnim): timed
// step x 0.05 + delayTime seconds from now. Other bits start nothing.
void Break(_BubbleBaseController& bubble, StateType state, int step, float delayTime);

// Hands the 6-bit neighbour mask (bit i: neighbour i in neighborRowColAt order holds a
// bubble) to the bubble's cobweb overlay; nothing without one.
void SetCobwebEdgeInfo(_BubbleBaseController& bubble, int edgeInfo);

// The golem's open/close after a turn; nothing while frozen.
void changeGolemStateAfterStep(_BubbleBaseController& bubble);

// Returns the overlay of one kind to its pool now (recycleSnipeState ... recycleVineState):
// a golem also leaves the turn event. Vine and dual vine share one slot. Empty slot: nothing.
void Recycle(_BubbleBaseController& bubble, StateType state);

} // namespace StateBuilders
} // namespace Test_Version
