"""A bot that plays Murkhollow through the simulator by reading its state: it clicks
tokens while a slot is free, then monsters, and clicks away helpers that are healing."""

STATE_LIVE = 2
SCREEN_MENU, SCREEN_GAME, SCREEN_NAME_ENTRY, SCREEN_RESULT = 0, 1, 2, 3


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
    run_until(sim, lambda s: s["fade_phase"] == 1, 200)
    sim.click_at(256, 704)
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
    return run_until(sim, lambda s: s["app_state"] == SCREEN_MENU and s["fade_phase"] == 1, 400)[0]
