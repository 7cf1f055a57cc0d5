"""The one palette every picture draws from."""

# Colours the windows themselves use.
CAPTION = "#04A6F2"  # button captions, accent line
NAVY = "#000080"  # titles, hovered captions
BODY_SHELL = "#EDF4F6"  # main window and chooser
BODY_TOOL = "#EEF5F7"  # every other window

# Artwork colours.
INK = "#17406E"  # outlines and glyphs
INK_SOFT = "#2F6EA5"
BLUE_LIGHT = "#5CCBFA"
BLUE = "#0E8BE0"
BLUE_DARK = "#0A5AA8"
CYAN_PALE = "#DDF3FD"
CYAN_SOFT = "#B5E5FA"
GREEN_LIGHT = "#8FD65C"
GREEN = "#3BAA35"
GREEN_DARK = "#237A25"
ORANGE_LIGHT = "#FFC85A"
ORANGE = "#F39A1E"
ORANGE_DARK = "#C96F0A"
RED_LIGHT = "#F4806F"
RED = "#DE4535"
RED_DARK = "#A92A1F"
STEEL_LIGHT = "#F4F7F9"
STEEL = "#C5D1DA"
STEEL_DARK = "#7E8E9B"
GRAPHITE = "#3B4652"
GRAPHITE_DARK = "#232A32"
PAPER = "#FFFFFF"
PAPER_SHADE = "#E4ECF1"
FOLDER_LIGHT = "#FFD978"
FOLDER = "#F2B33D"
FOLDER_DARK = "#C98414"
WOOD_LIGHT = "#E8C391"
WOOD = "#C8955A"
WOOD_DARK = "#8E6232"
FRAME = "#9DC3D6"  # window edge
HEADER_TOP = "#FFFFFF"
HEADER_BOTTOM = "#D9EDF6"
FOOTER = "#E2EEF3"
SHADOW = "#0B3556"
