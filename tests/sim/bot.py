"""A bot that plays Murkhollow through the simulator by reading its state: it clicks
tokens while a slot is free, then monsters, and clicks away helpers that are healing.

The game's numbers it needs come from game_numbers.json, which the build writes beside
the simulator from the game's own headers (tests/sim/game_numbers.cpp): call
load_numbers with the simulator's path first (a Sim does so when it starts)."""

import json
import os

# Set by load_numbers: the screens (the state's app_state), the transition at rest (its
# fade_phase), a helper in place and healing (a helper's state), the menu's Start Game.
SCREEN_MENU = SCREEN_GAME = SCREEN_NAME_ENTRY = SCREEN_RESULT = None
FADE_NONE = None
STATE_LIVE = None
START_BUTTON = None


def load_numbers(sim_binary):
    """Reads the game's numbers written beside the simulator at sim_binary."""
    global SCREEN_MENU, SCREEN_GAME, SCREEN_NAME_ENTRY, SCREEN_RESULT, FADE_NONE, STATE_LIVE
    global START_BUTTON
    path = os.path.join(os.path.dirname(os.path.abspath(sim_binary)), "game_numbers.json")
    with open(path, encoding="utf-8") as file:
        n = json.load(file)
    SCREEN_MENU, SCREEN_GAME = n["SCREEN_MENU"], n["SCREEN_GAME"]
    SCREEN_NAME_ENTRY, SCREEN_RESULT = n["SCREEN_NAME_ENTRY"], n["SCREEN_RESULT"]
    FADE_NONE = n["FADE_NONE"]
    STATE_LIVE = n["HELPER_STATE_LIVE"]
    START_BUTTON = (n["START_BUTTON_X"], n["MENU_BUTTONS_Y"])


def load_numbers_beside(sim_binary):
    """Loads the numbers once, from beside the first simulator that has them (a simulator
    built for another platform may sit where none were written)."""
    path = os.path.join(os.path.dirname(os.path.abspath(sim_binary)), "game_numbers.json")
    if SCREEN_MENU is None and os.path.exists(path):
        load_numbers(sim_binary)


def choose_target(state):
    """Where to click this frame, or None. Objects report the position that the next
    frame's click test uses, so clicking there hits them."""
    game = state["game"]
    lanes = [lane for lane in state["lanes"] if lane is not None]
    if game["tokens_collected"] < 3:
        for lane in reversed(lanes):
            for token in lane["tokens"]:
                return token["x"], token["y"]
    for lane in reversed(lanes):
        for helper in lane["helpers"]:
            if helper["state"] == STATE_LIVE:
                return helper["x"], helper["y"]
    for lane in reversed(lanes):
        if lane["monster"] is not None:
            return lane["monster"]["x"], lane["monster"]["y"]
    return None


def run_until(sim, predicate, limit_frames, play=False):
    """Runs frames (clicking targets when play is set) until predicate(state) holds."""
    state = sim.state()
    seen = {"special": False, "max_wave": 0}
    for _ in range(limit_frames):
        if predicate(state):
            return state, seen
        if play and state["app_state"] == SCREEN_GAME:
            target = choose_target(state)
            if target is not None:
                sim.click_at(*target)
        if not sim.frames(1):
            return None, seen
        state = sim._last
        seen["special"] |= state["game"]["special"] != 0
        seen["max_wave"] = max(seen["max_wave"], state["game"]["wave"])
    raise AssertionError(f"gave up after {limit_frames} frames in state {state['app_state']}")


def start_game(sim):
    """From the menu at rest: click "Start Game" and wait for the game screen."""
    run_until(sim, lambda s: s["fade_phase"] == FADE_NONE, 200)
    sim.click_at(*START_BUTTON)
    state, _ = run_until(sim, lambda s: s["app_state"] == SCREEN_GAME, 200)
    return state


def play_game(sim):
    """Plays from the game screen until it is left for the game-over screen."""
    return run_until(sim, lambda s: s["app_state"] in (SCREEN_NAME_ENTRY, SCREEN_RESULT), 20000, play=True)


def enter_name(sim, name, old_length):
    """Clears the offered name, types a new one and confirms with Enter."""
    for _ in range(old_length):
        sim.send("key backspace")
    sim.send("type " + name)
    sim.send("key enter")
    frames_needed = old_length + len(name) + 2
    sim.frames(frames_needed)
    return run_until(sim, lambda s: s["app_state"] == SCREEN_MENU and s["fade_phase"] == FADE_NONE, 400)[0]
