"""Plays race games through the simulator and notes the course each one met: the monsters
of every wave (lane, face, sway phase), the helpers placed for each wave and the tokens in
the order they dropped. Shared by the race test and the race benchmark."""

import bot


def front_first_tokens_first(state, frame):
    """bot.choose_target at a hand's pace: a click every third frame."""
    return bot.choose_target(state) if frame % 3 == 0 else None


def back_first_no_tokens(state, frame):
    """Another way of playing: every other frame, the rearmost monster; never a token or a
    helper, so helpers heal, stay down and are left behind when their monster dies."""
    if frame % 2:
        return None
    for lane in state["lanes"]:
        if lane is not None and lane["monster"] is not None:
            return lane["monster"]["x"], lane["monster"]["y"]
    return None


class Course:
    """What a game met, in the order it appeared."""

    def __init__(self):
        self.monsters = []  # (wave, lane, face, motion_offset)
        self.helpers = []   # (wave, lane, side, motion_offset)
        self.tokens = []    # (kind, dir), in the order they dropped
        self.finish_time = None

    def note(self, before, after):
        wave = after["game"]["wave"]
        for index, (old, new) in enumerate(zip(before["lanes"], after["lanes"])):
            if new is None:
                continue
            old = old or {"monster": None, "helpers": [], "tokens": []}
            monster = new["monster"]
            if monster is not None and (old["monster"] is None or
                                        old["monster"]["motion_offset"] != monster["motion_offset"] or
                                        old["monster"]["face"] != monster["face"]):
                self.monsters.append((wave, index, monster["face"], monster["motion_offset"]))
            # A game's reset replaces the lanes: only an object not there a frame before is new.
            held = {(h["class"], h["motion_offset"]) for h in old["helpers"]}
            for helper in new["helpers"]:
                if (helper["class"], helper["motion_offset"]) not in held:
                    self.helpers.append((wave, index, helper["class"], helper["motion_offset"]))
            dropped = {(t["time"], t["class"]) for t in old["tokens"]}
            for token in new["tokens"]:
                if (token["time"], token["class"]) not in dropped:
                    self.tokens.append((token["class"], token["dir"]))


def play_course(sim, way):
    """From the menu at rest: starts a game, plays it the given way until the game screen is
    left, and returns the Course it met."""
    course = Course()
    before = bot.start_game(sim)
    for frame in range(20000):
        if before["app_state"] != bot.SCREEN_GAME:
            break
        target = way(before, frame)
        if target is not None:
            sim.click_at(*target)
        if not sim.frames(1):
            raise AssertionError("the simulator ended in the middle of a game")
        after = sim._last
        if after["app_state"] == bot.SCREEN_GAME:
            course.note(before, after)
            course.finish_time = after["game"]["finish_time"]
        before = after
    else:
        raise AssertionError("the game did not end in 20000 frames")
    # Back to the menu for the next game: Escape confirms a name and leaves a result alike.
    sim.send("key escape")
    bot.run_until(sim, lambda s: s["app_state"] == bot.SCREEN_MENU and s["fade_phase"] == bot.FADE_NONE, 2000)
    return course
