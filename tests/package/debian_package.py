#!/usr/bin/env python3
"""Packs a build tree with cpack into a scratch directory and checks the .deb.

    debian_package.py CPACK BUILD_DIR

The package must hold the command, the binary, the assets, the desktop entry,
icon and metainfo under /usr, and depend on the C and C++ runtimes, on X11 and
on OpenGL and on ALSA, which the game links or opens at run time.
"""
import glob
import os
import subprocess
import sys
import tempfile
import unittest

CPACK, BUILD = sys.argv[1], sys.argv[2]

FILES = {
    "./usr/bin/kelvaro-tennis",
    "./usr/libexec/kelvaro-tennis",
    "./usr/share/kelvaro-tennis/assets/fonts/MorvikSans-Bold.ttf",
    "./usr/share/kelvaro-tennis/assets/fonts/LICENSE-OFL.txt",
    "./usr/share/kelvaro-tennis/assets/heads/rin.png",
    "./usr/share/kelvaro-tennis/assets/audio/title.ogg",
    "./usr/share/kelvaro-tennis/assets/manifest.txt",
    "./usr/share/doc/kelvaro-tennis/LICENSE-OFL.txt",
    "./usr/share/applications/kelvaro-tennis.desktop",
    "./usr/share/icons/hicolor/256x256/apps/kelvaro-tennis.png",
    "./usr/share/metainfo/org.kelvaro.tennis.metainfo.xml",
}
DEPENDS = {"libc6", "libstdc++6", "libgcc-s1", "libx11-6", "libgl1", "libasound2"}


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        subprocess.run([CPACK, "-G", "DEB", "-B", cls.scratch.name, "--config", os.path.join(BUILD, "CPackConfig.cmake")],
                       check=True, stdout=subprocess.DEVNULL)
        debs = glob.glob(os.path.join(cls.scratch.name, "*.deb"))
        assert len(debs) == 1, debs
        cls.deb = debs[0]

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], check=True, capture_output=True, text=True).stdout.strip()

    def test_names_the_game(self):
        self.assertEqual(self.field("Package"), "kelvaro-tennis")
        self.assertEqual(self.field("Section"), "games")
        self.assertTrue(os.path.basename(self.deb).startswith("kelvaro-tennis_1.0_"), self.deb)

    def test_holds_the_game_under_usr(self):
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], check=True, capture_output=True, text=True).stdout
        entries = {line.split()[-1]: line.split()[0] for line in listing.splitlines()}
        self.assertLessEqual(FILES, set(entries))
        for program in ("./usr/bin/kelvaro-tennis", "./usr/libexec/kelvaro-tennis"):
            self.assertEqual(entries[program], "-rwxr-xr-x", program)

    def test_depends_on_what_the_binary_links_and_opens(self):
        names = {alternative.split()[0] for alternative in self.field("Depends").replace("|", ",").split(",")}
        self.assertLessEqual(DEPENDS, names, self.field("Depends"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
