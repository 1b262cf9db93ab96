#!/usr/bin/env python3
"""Writes the career's taller days and the level files that list them.

Each location's days of one layer (Day0.xml to Day3.xml and Expert0.xml, written by hand) are
the source. From them this script writes the same days asking for cakes of two layers
(Layers2/): the same customers in the same order, their cakes taller,
the gaps between arrivals longer since a tall cake takes longer to build, the day's goals from
the table below. The level file of each location then lists, for each of its layers (the
location's place in the order a player visits them), the days of that place: the first place
the one-layer days, every later place the two-layer days. Run it from the checkout's root after changing a one-layer day or a goal:

    python3 tools/daylayers/daylayers.py
"""

import re
import sys
from pathlib import Path

CAREER = Path("data/Resources/Levels/Career")
LOCATIONS = ["Sweetville", "CocoaCoast", "HoneyHarbour", "MintMeadow", "LemonLagoon",
             "SugarSummit"]
DAYS = ["Day0", "Day1", "Day2", "Day3", "Expert0"]

# The layers each tier asks for: the cakes of the customers in turn (a customer written with
# one layer is given the next count of the cycle), a couple's first and second cake, the phone's
# cake, and how much longer the gaps between arrivals grow.
TIERS = {
    2: {"cycle": [2], "couple": (2, 1), "phone": 2, "gaps": 1.3},
}

# The most layers a customer in a hurry orders: the business man's patience (three hearts, one
# lost every four seconds) and the grabber's are shorter than a tall cake takes on a location's
# first machines.
MOST_LAYERS = {"Customer_Bruno": 1, "Customer_Rex": 1}

# The goal and the super goal of each taller day, Day0 to Day3 and the expert day: what the
# career test's player earns there sets them (the goal met with a margin, the super goal
# reached on some days only).
GOALS = {
    2: {
        "Sweetville": [(270, 320), (280, 370), (350, 410), (360, 470), (440, 520)],
        "CocoaCoast": [(370, 430), (380, 500), (380, 450), (390, 520), (460, 540)],
        "HoneyHarbour": [(340, 400), (410, 550), (300, 350), (390, 520), (340, 400)],
        "MintMeadow": [(220, 260), (440, 580), (420, 500), (400, 540), (300, 360)],
        "LemonLagoon": [(510, 610), (470, 620), (340, 400), (300, 390), (480, 570)],
        "SugarSummit": [(460, 550), (590, 780), (630, 750), (650, 860), (660, 780)],
    },
}

# The tier of each layer of a level file: the location's place in the player's visits.
TIER_OF_LAYER = [1, 2, 2, 2, 2, 2]


def day_path(location, tier, day):
    folder = CAREER / location
    return folder / f"{day}.xml" if tier == 1 else folder / f"Layers{tier}" / f"{day}.xml"


def set_attribute(tag, name, value):
    """The element's start tag with the attribute set (added at the end when absent)."""
    pattern = re.compile(r'(\s%s=")[^"]*(")' % re.escape(name))
    if pattern.search(tag):
        return pattern.sub(lambda m: m.group(1) + str(value) + m.group(2), tag, count=1)
    end = tag.rstrip("/>")
    closing = tag[len(end):]
    return f'{end} {name}="{value}"{closing}'


def taller(text, location, tier, day_index):
    """The one-layer day's text made into the tier's."""
    rules = TIERS[tier]
    goal, super_goal = GOALS[tier][location][day_index]
    turn = 0
    first_arrival = True

    def arrival(match):
        nonlocal turn, first_arrival
        tag = match.group(0)
        kind = match.group(1)
        gap = re.search(r'\stime="(\d+)"', tag)
        if gap and not first_arrival:
            tag = set_attribute(tag, "time", max(1, round(int(gap.group(1)) * rules["gaps"])))
        first_arrival = False
        guid = re.search(r'\sguid="([^"]*)"', tag)
        who = guid.group(1) if guid else ""
        if kind == "Customer" and re.search(r'\szozu="1"', tag):
            layers = rules["cycle"][turn % len(rules["cycle"])]
            tag = set_attribute(tag, "zozu", min(layers, MOST_LAYERS.get(who, layers)))
            turn += 1
        elif kind == "DoubleCustomer":
            tag = set_attribute(tag, "zozu0", rules["couple"][0])
            tag = set_attribute(tag, "zozu1", rules["couple"][1])
        elif kind == "Phone" and re.search(r'\szozu="1"', tag):
            tag = set_attribute(tag, "zozu", rules["phone"])
        return tag

    def sub_level(match):
        tag = match.group(0)
        tag = set_attribute(tag, "maxLayers", tier)
        tag = set_attribute(tag, "backeryGoal", goal)
        return set_attribute(tag, "backerySuperGoal", super_goal)

    text = re.sub(r"<SubLevel\s[^>]*>", sub_level, text, count=1)
    text = re.sub(r"<(Customer|DoubleCustomer|Phone)\s[^>]*?/?>", arrival, text, flags=re.S)
    note = (f"<!-- Written by tools/daylayers/daylayers.py from ../{day_path(location, 1, DAYS[day_index]).name}:"
            f" its customers, their cakes of up to {tier} layers. -->\n")
    return text.replace("?>\n", "?>\n" + note, 1)


def level_file(location, old):
    """The level file with each layer listing the days of its tier."""
    head = old[: old.index("<Layer ")]
    lines = [head.rstrip(" ")]
    for layer, tier in enumerate(TIER_OF_LAYER):
        lines.append(f'  <Layer id="{layer}">\n')
        for sub, day in enumerate(DAYS):
            path = day_path(location, tier, day).relative_to("data")
            lines.append(f'    <SubLevel id="{sub}" path="{path.as_posix()}"/>\n')
        lines.append("  </Layer>\n")
    lines.append("</Level>\n")
    return "".join(lines)


def main():
    if not CAREER.is_dir():
        sys.exit("run from the checkout's root: no " + str(CAREER))
    for location in LOCATIONS:
        for tier in TIERS:
            for index, day in enumerate(DAYS):
                source = day_path(location, 1, day).read_text()
                target = day_path(location, tier, day)
                target.parent.mkdir(exist_ok=True)
                target.write_text(taller(source, location, tier, index))
        level = CAREER / f"{location}.xml"
        level.write_text(level_file(location, level.read_text()))


if __name__ == "__main__":
    main()
