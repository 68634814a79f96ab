/*
 * Turns a character's geometry into GPU meshes once, then places those meshes from a freshly
 * computed pose at each draw. pose_player decides where the parts go, and the draw code only
 * forwards its placements. One upper arm mesh and one forearm mesh serve both the racket arm and
 * the free arm.
 */
#include "render/cast/cast.hpp"

#include <utility>

#include "render/cast/body/arms.hpp"
#include "render/cast/body/racket.hpp"
#include "render/cast/body/torso.hpp"

Cast build_cast(unsigned id, const AssetTree& assets) {
    outfit(id); // stops on an id out of range
    Cast cast;
    cast.head = build_head(id, assets);
    cast.id = id;
    cast.torso = upload(torso_geometry(id));
    for (int k = 0; k < LEG_POSES; ++k) cast.legs[k] = upload(leg_geometry(id, k));
    cast.upper_arm = upload(upper_arm_geometry(id));
    cast.forearm = upload(forearm_geometry(id));
    cast.racket = upload(racket_geometry(id));
    return cast;
}

namespace {

void draw_part(const GpuMesh& mesh, const PartPlacement& part) {
    draw_mesh(mesh, part.translation, part.rotation, part.scale);
}

} // namespace

void draw_player(const Cast& cast, V placement, const Stance& stance, const Reach& reach, const Programs& programs,
                 float yaw) {
    const PlayerPose pose = pose_player(cast.id, placement, stance, reach, yaw);
    draw_part(cast.torso, pose.torso);
    // The pose picks one of the legs bent in advance by its index, which must lie within cast.legs
    // because the lookup is unchecked.
    for (const LegPlacement& leg : pose.legs) draw_part(cast.legs[leg.pose], leg.part);
    draw_head(cast.head, pose.head.centre, pose.head.rotation, programs, pose.head.mood, stance.time);
    draw_part(cast.upper_arm, pose.racket_upper_arm);
    draw_part(cast.forearm, pose.racket_forearm);
    draw_part(cast.racket, pose.racket);
    draw_part(cast.upper_arm, pose.free_upper_arm);
    draw_part(cast.forearm, pose.free_forearm);
}
