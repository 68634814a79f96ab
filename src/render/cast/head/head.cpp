/*
 * Builds a head's texture and meshes, then draws them with the face chosen for the mood and clock.
 * The shell and tail share one atlas, bound once per draw. A painted face switches to the
 * expression program before both meshes and back to the base program after them.
 */
#include "render/cast/head/head.hpp"

#include <utility>

#include "render/cast/head/atlas.hpp"
#include "render/cast/head/face.hpp"
#include "render/cast/head/shell.hpp"
#include "render/cast/head/style.hpp"
#include "render/cast/head/tails.hpp"
#include <rlgl.h>

Head build_head(unsigned k, const AssetTree& assets) {
    head_style(k); // stops on an id out of range
    Head head;
    head.character = k;
    head.texture = load_head_atlas(assets, k);
    // Comes before the trilinear filter, which blends between mipmap levels and which raylib
    // lowers to bilinear on a texture with only one.
    GenTextureMipmaps(&head.texture.texture);
    SetTextureFilter(head.texture.texture, TEXTURE_FILTER_TRILINEAR);
    SetTextureWrap(head.texture.texture, TEXTURE_WRAP_CLAMP);
    head.shell = upload(shell_geometry(k));
    if (has_tail(k)) head.tail = upload(tail_geometry(k));
    return head;
}

void draw_head(const Head& head, V translation, V rotation, const Programs& programs, float expression,
               float time) {
    const Face face = choose_face(head.character, expression, time);
    if (face.painted) {
        const auto& l = head_style(head.character).landmarks;
        use_program(programs.expression, {l[0], l[1], l[2], l[3]}, {face.pose[0], face.pose[1], face.pose[2], face.pose[3]});
    }
    rlEnableTexture(head.texture.texture.id);
    draw_mesh(head.shell, translation, rotation, {HEAD_SCALE, HEAD_SCALE, HEAD_SCALE});
    if (has_tail(head.character)) {
        const TailPlacement tail = place_tail(head.character, rotation, expression, time);
        draw_mesh(head.tail, translation, tail.rotation, tail.scale);
    }
    if (face.painted) {
        use_program(programs.base);
    } else {
        // Puts raylib's default texture back so that later meshes do not sample this atlas.
        rlEnableTexture(rlGetTextureIdDefault());
    }
}
