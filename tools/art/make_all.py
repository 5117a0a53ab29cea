#!/usr/bin/env python3
"""Regenerates every committed art and sound file made by tools/art, and the level packages
(python3, standard library):

    ressources/common/  ui.svg, scenery.svg, package.json       (make_common.py)
    ressources/shell/   shell.svg, stage.svg, music.wav, package.json   (make_shell.py)
    ressources/intro/   logo.svg, stage.svg, package.json        (make_intro.py)
    app/desktop/        woolhaven.svg, woolhaven_{48,128,256}.png  (make_icon.py, rsvg-convert)
    ressources/level_N/ from tools/levels/descriptions/level_N.json   (tools/levels/make_level.py)

    python3 tools/art/make_all.py
"""

import os
import sys

sys.dont_write_bytecode = True  # keep tools/art free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "levels"))

import make_common  # noqa: E402
import make_icon  # noqa: E402
import make_intro  # noqa: E402
import make_level  # noqa: E402
import make_shell  # noqa: E402

if __name__ == "__main__":
    make_common.main([sys.argv[0]])
    make_shell.main([sys.argv[0]])
    make_intro.main([sys.argv[0]])
    make_icon.main()
    # The levels last: they copy their hazard sounds from the common package.
    sys.exit(make_level.main([]))
