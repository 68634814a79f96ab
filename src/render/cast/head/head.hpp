#pragma once
// A character's textured head: the painted atlas, the shell and the tail.
// build_cast builds one per character; draw_player draws it each frame inside
// the 3D pass, painting live expressions through the expression program.

#include "core/asset_tree.hpp"
#include "render/gpu.hpp"

// The scene's two programs, handed down to the heads.
struct Programs {
    const Program& base;
    const Program& expression; // with its landmarks and pose locations
};

// Move-only; releases the texture, the shell and the tail once, in that order.
struct Head {
    GpuTexture texture;
    GpuMesh shell;
    unsigned character = 0;
    GpuMesh tail; // only where has_tail(character)

    Head() = default;
    Head(Head&&) = default;
    Head& operator=(Head&&) = default;
    Head(const Head&) = delete;
    Head& operator=(const Head&) = delete;
    ~Head() { release_in_order(texture, shell, tail); }
};

// Loads the tree's heads/<name>.png (load_head_atlas: stopping with "missing
// head texture" when it does not load), then builds and uploads the shell and
// the tail. Needs the GL context.
Head build_head(unsigned k, const AssetTree& assets);

// With the base program bound; leaves it bound.
void draw_head(const Head& head, V translation, V rotation, const Programs& programs, float expression,
               float time);
