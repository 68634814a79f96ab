#!/usr/bin/env python3
"""The layering check over small made-up trees: one row per kind of include."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import layering  # noqa: E402

# (file, its include lines, the module named in the complaint or None when allowed)
CASES = [
    ("src/record/record.cpp", ['"tennis/game.hpp"'], "tennis"),
    ("src/tennis/game.cpp", ["<raylib.h>"], "raylib"),
    ("src/tennis/flight.hpp", ['"rlgl.h"'], "raylib"),
    ("src/front/tour.cpp", ['"raylib.h"'], "raylib"),
    ("src/render/scene.cpp", ['"ui/hud.hpp"'], "ui"),
    ("src/render/cast/cast.cpp", ['"audio/audio.hpp"'], "audio"),
    ("src/audio/audio.cpp", ['"render/scene.hpp"'], "render"),
    ("src/ui/hud.cpp", ['"audio/audio.hpp"'], "audio"),
    ("src/mesh/mesh.cpp", ['"render/gpu.hpp"'], "render"),
    ("src/core/values.hpp", ['"tennis/flight.hpp"'], "tennis"),
    ("tools/sim/main.cpp", ['"front/tour.hpp"'], "front"),
    ("src/replay/read.cpp", ['"front/tour.hpp"'], "front"),
    ("device-input/src/evdev.cpp", ['"front/pad.hpp"'], "front"),
    ("device-input/src/evdev.cpp", ["<raylib.h>"], "raylib"),
    ("src/render/gpu.cpp", ["<emscripten/html5.h>"], "emscripten"),
    ("device-input/src/input.cpp", ["<emscripten.h>"], "emscripten"),
    ("src/audio/audio.cpp", ["<vorbis/vorbisenc.h>"], "vorbis"),
    ("tools/sound/main.cpp", ["<raylib.h>"], "raylib"),
    # A quoted include is looked up beside the including file first.
    ("src/tennis/game.cpp", ['"../ui/frame.hpp"'], "ui"),
    ("src/render/cast/pose.cpp", ['"../../audio/audio.hpp"'], "audio"),
    ("src/tennis/game.cpp", ['"tennis/../ui/frame.hpp"'], "ui"),
    ("src/tennis/state_hash.cpp", ['"../replay/crc32.hpp"'], "replay"),
    ("src/core/values.hpp", ['"../../tests/support/temp_dir.hpp"'], "outside the modules"),
    ("src/core/values.hpp", ['"../../../elsewhere.hpp"'], "outside the modules"),
    ("src/front/pad.cpp", ['"../../device-input/include/morvik_device_input/kernel.hpp"'], "input"),
    # The front end reads polls through the input library's vocabulary only.
    ("src/front/pad.hpp", ['"morvik_device_input.hpp"'], "input"),
    ("src/front/pad.cpp", ['"morvik_device_input/evdev.hpp"'], "input"),
    ("src/front/tour.cpp", ['"morvik_device_input/window.hpp"'], "input"),
    ("src/front/tour.cpp", ['"morvik_device_input/kernel.hpp"'], "input"),
    # Allowed: own module, the row's modules and what they may include, the
    # row's libraries, the standard library and POSIX.
    ("src/ui/hud.cpp", ['"ui/layout.hpp"', '"front/tour.hpp"', '"render/scene.hpp"', "<raylib.h>"], None),
    ("src/render/scene.cpp", ['"tennis/game.hpp"', '"core/values.hpp"', '"rlgl.h"', "<vector>"], None),
    ("src/front/pad.hpp", ['"morvik_device_input/frame.hpp"', '"morvik_device_input/types.hpp"',
                           '"tennis/player.hpp"', "<cstdint>"], None),
    ("src/ui/key_names.hpp", ['"morvik_device_input.hpp"', '"morvik_device_input/types.hpp"'], None),
    ("src/render/arena/kit.cpp", ['"../gpu.hpp"', '"../cast/cast.hpp"'], None),
    ("src/record/record.cpp", ['"core/utf8.hpp"', "<fcntl.h>", "<sys/stat.h>"], None),
    ("src/replay/recorder.cpp", ['"tennis/game.hpp"', '"core/bits.hpp"', '"crc32.hpp"'], None),
    ("tools/sim/replay_commands.cpp", ['"replay/verify.hpp"', '"record/read_file.hpp"', "<nlohmann/json.hpp>"], None),
    ("src/main.cpp", ['"app/app.hpp"', '"preview/preview.hpp"'], None),
    ("src/app/app.cpp", ['"preview/preview.hpp"'], "preview"),
    ("src/preview/bench.cpp", ['"app/app.hpp"', '"ui/hud.hpp"', '"render/scene.hpp"'], None),
    ("src/app/app.cpp", ['"ui/hud.hpp"', '"render/scene.hpp"', "<raylib.h>"], None),
    ("src/app/browser.cpp", ["<emscripten/emscripten.h>", '"app/app.hpp"'], None),
    ("device-input/src/raylib_window.cpp", ["<raylib.h>", '"morvik_device_input.hpp"'], None),
    ("device-input/src/config.cpp", ["<nlohmann/json.hpp>", '"documents.hpp"'], None),
    ("tools/sound/ogg_writer.cpp", ["<vorbis/vorbisenc.h>", '"writers.hpp"', "<unistd.h>"], None),
]


class Layering(unittest.TestCase):
    def tree_with(self, path, includes, code="int x;"):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        file = pathlib.Path(scratch.name) / path
        file.parent.mkdir(parents=True)
        file.write_text("".join(f"#include {line}\n" for line in includes) + code + "\n")
        return scratch.name

    def test_each_include_is_judged_by_the_table(self):
        for path, includes, forbidden in CASES:
            with self.subTest(path=path, includes=includes):
                problems = layering.check(self.tree_with(path, includes))
                if forbidden is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(f"({forbidden})", problems[0])
                    self.assertTrue(problems[0].startswith(path + ":"))

    def test_a_file_beside_the_includer_is_judged_by_where_it_lies(self):
        # The compiler finds src/tennis/render/trail.hpp before any root's render/.
        root = self.tree_with("src/tennis/game.cpp", ['"render/trail.hpp"'])
        beside = pathlib.Path(root) / "src/tennis/render/trail.hpp"
        beside.parent.mkdir()
        beside.write_text("#include <cmath>\n")
        self.assertEqual(layering.check(root), [])

    def test_the_simulation_calls_no_inexact_math(self):
        # (file, a line of its code, the call named in the complaint or None)
        cases = [
            ("src/tennis/flight.cpp", "float y = std::sin(x);", "sin"),
            ("src/tennis/cpu.cpp", "float y = powf (x, 2.0f);", "powf"),
            ("src/tennis/game.hpp", "float y = std::atan2(x, z);", "atan2"),
            ("src/tennis/flight.cpp", "float y = std::sqrt(x) + std::fabs(x); // never sin(x)", None),
            ("src/tennis/flight.cpp", "float exposure = cosine_law(x);", None),
            ("src/render/scene.cpp", "float y = std::sin(x);", None),
        ]
        for path, line, call in cases:
            with self.subTest(path=path, line=line):
                problems = layering.check(self.tree_with(path, [], line))
                if call is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(problems, [f"{path}: tennis must not call {call} (not exact on every C library)"])

    def test_a_folder_missing_from_the_table_is_refused(self):
        problems = layering.check(self.tree_with("src/network/socket.cpp", ["<vector>"]))
        self.assertEqual(problems, ["src/network/socket.cpp: module network is not in the layering table"])

    def test_the_command_exits_one_on_a_forbidden_include(self):
        root = self.tree_with("src/record/record.cpp", ['"ui/hud.hpp"'])
        self.assertEqual(layering.main(["layering.py", str(root)]), 1)
        self.assertEqual(layering.main(["layering.py", self.tree_with("src/core/x.cpp", ["<cmath>"])]), 0)


if __name__ == "__main__":
    unittest.main()
