/*
 * Runs the front end as a state machine over `screen`: update hands the pad to the live match, the
 * replay playback or the menu of the current screen. Match and playback share one fixed-step path,
 * tick, which ages the effects, moves the game and turns its events into cues and effects. Frame
 * time not yet played waits in `remainder`, and a hit stop in `fx.stop` freezes the game between
 * steps. Screen changes go through go, which resets timing and input state. Sounds, saves and
 * replay requests are left in `outbox`.
 */
#include "front/tour.hpp"

#include <algorithm>

#include "tennis/random.hpp"

namespace {

// How long Result ignores A and B, so a press at the end of a match cannot skip it.
constexpr float RESULT_GUARD = 0.35f;

int axis(const Pad& pad, Button positive, Button negative) {
    return int(pad.press(positive)) - int(pad.press(negative));
}

} // namespace

Tour::Tour(Record loaded, std::uint32_t first_seed)
    : game(first_seed, {0, 1}, 0, 5), record(loaded), seed(first_seed) {
    outbox.cues.reserve(8);
}

const char* Tour::text(const char* en, const char* cn) const { return record.cn ? cn : en; }

const char* Tour::text(const Label& label) const { return text(label.en, label.cn); }

const char* Tour::text(HudLabel name) const { return text(label(name)); }

const char* Tour::name(unsigned id) const { return text(NAMES[id], CN_NAMES[id]); }

// `round` counts from 0, so 2 is the third and last cup round. The answer comes from the live game
// and is lost once start replaces it.
bool Tour::trophy() const {
    return cup && round == 2 && game.phase == Phase::won(0);
}

// Progress of the cut after side 0's smash, from 0 at the hit to 1, read from the hit stop still
// to run: half of CUT_TIME left gives 0.5.
std::optional<float> Tour::cut() const {
    const bool on_court = screen == Screen::Match || screen == Screen::Watch;
    if (!on_court || fx.shot != Shot::Super || fx.last != 0 || fx.stop <= 0.0f || record.calm) return std::nullopt;
    return std::clamp(1.0f - fx.stop / CUT_TIME, 0.0f, 1.0f);
}

// Stages 0 to 2 step one to three places on from the hero, so the hero is never drawn: hero 2
// meets 3, 0 and 1.
unsigned Tour::rival(unsigned stage) const { return (hero + stage + 1) % 4; }

std::uint8_t Tour::score_to() const {
    // `cup` and `length` hold the Tour's own menu choices, not the replay's, so a watched match
    // takes its goal from the game itself.
    if (playback) return game.goal;
    return cup ? 5 : GOALS[length];
}

// In a cup the round doubles as the level and overrides the chosen one. The stored round counts
// from 1, leaving 0 to mean a quick match.
Settings Tour::match_settings() const {
    Settings settings;
    settings.seed = seed;
    settings.sides = {static_cast<std::uint8_t>(hero), static_cast<std::uint8_t>(cup ? rival(round) : cpu)};
    settings.level = static_cast<std::uint8_t>(cup ? round : level);
    settings.goal = score_to();
    settings.mode = cup ? Mode::Cup : Mode::Quick;
    settings.round = static_cast<std::uint8_t>(cup ? round + 1 : 0);
    return settings;
}

// Clears what the last screen left behind: `elapsed` restarts Result's guard, `pending` and
// `remainder` drop presses and time not yet played, and `locked` keeps the button that chose the
// screen from also playing a shot.
void Tour::go(Screen to, unsigned to_row) {
    screen = to;
    row = to_row;
    elapsed = 0.0f;
    pending = 0;
    remainder = 0.0f;
    locked = true;
}

void Tour::start() {
    // The seed must move on before match_settings reads it. Game and recorder then get the same
    // settings, so the recording describes the match actually played.
    seed = next_seed(seed);
    if (cup) cpu = rival(round);
    const Settings settings = match_settings();
    game = new_game(settings);
    recorder.emplace(settings);
    fx = Fx{};
    longest = 0;
    perfect = 0;
    smashes = 0;
    go(Screen::Match, 0);
}

unsigned Tour::cycle(unsigned value, int delta, unsigned count) {
    // The second `+ n` lifts a negative remainder back into range: -1 from 0 with a count of 4
    // gives (-1 + 4) % 4 = 3. The count must not be 0.
    const int n = static_cast<int>(count);
    return static_cast<unsigned>(((static_cast<int>(value) + delta) % n + n) % n);
}

void Tour::update(float dt, const Pad& pad) {
    time += dt;
    elapsed += dt;
    if (pad.press(Button::Select)) {
        record.cn = !record.cn;
        post({Cue::Move});
        outbox.save = true;
    }
    if (screen == Screen::Match) match(dt, pad);
    else if (screen == Screen::Watch) playback_frame(dt, pad);
    else menu(pad);
}

void Tour::match(float dt, const Pad& pad) {
    if (pad.press(Button::Start)) {
        post({Cue::Accept});
        go(Screen::Pause, 0);
        return;
    }

    Pad step_pad = pad;
    if (locked) {
        // The lock lifts once A, B and X are all up, or at a fresh press of one of them. Until
        // then they are masked out of the step's pad.
        locked = (pad.held & FACE) != 0 && (pad.fresh & FACE) == 0;
        if (locked) step_pad.held &= ~FACE;
    }
    // Collects buttons on frames that run no step, whether too short or inside a hit stop, so a
    // tap released before the next step still reaches the game.
    pending |= step_pad.held;

    // Stopped time is not added to `remainder`, so the game resumes where it froze instead of
    // catching up.
    if (fx.stop > 0.0f) {
        fx.stop -= dt;
        return;
    }

    remainder += dt;
    // Whole steps are played and the rest carried over: 0.6 of a step left plus a frame of 1.7
    // steps runs two and keeps 0.3.
    while (remainder >= STEP) {
        remainder -= STEP;
        step_pad.held |= pending;
        pending = 0;
        if (!step(step_pad)) break;
    }
}

bool Tour::step(const Pad& pad) {
    tick(autopilot ? game.autopilot() : pad.controls());
    // Runs before the win check, because finish_match closes the recorder and the winning step has
    // to be in it.
    if (recorder) recorder->step(game);
    if (game.phase.kind == Phase::Won) {
        finish_match();
        return false;
    }
    return !hit_stop_began();
}

void Tour::tick(const Controls& controls) {
    // Effects age before the game moves, so whatever an event sets in this step starts at its full
    // value. The trail is shifted from the back so that no entry is overwritten before it has been
    // copied.
    fx.advance(STEP);
    std::copy_backward(fx.trail.begin(), fx.trail.end() - 1, fx.trail.end());
    fx.trail[0] = game.ball;
    if (const auto happened = game.tick(STEP, controls)) event(*happened);
    longest = std::max(longest, game.rally);
}

// Callers step only while no stop is running, so a positive `fx.stop` here comes from the step
// just played. Dropping `remainder` makes the freeze start at the contact.
bool Tour::hit_stop_began() {
    if (fx.stop <= 0.0f) return false;
    remainder = 0.0f;
    return true;
}

void Tour::finish_match() {
    post({game.phase.winner == 0 ? Cue::Win : Cue::Lose});
    record.best = std::max(record.best, longest);
    if (trophy()) record.crowns += 1;
    outbox.save = true;
    keep_replay();
    go(Screen::Result, 0);
}

// The shell dates the replay when it writes it; a match left before its first
// step leaves nothing to watch.
void Tour::keep_replay() {
    if (recorder && recorder->steps() > 0) {
        // One shared replay serves both the outbox and X on Result, which watches `finished`.
        finished = std::make_shared<const Replay>(recorder->finish(0, {}));
        outbox.keep = finished;
    }
    recorder.reset();
}

// A match left unfinished still counts for the longest rally ever played.
void Tour::keep_longest_rally() {
    if (longest <= record.best) return;
    record.best = longest;
    outbox.save = true;
}

Tour::MenuKeys Tour::menu_keys(const Pad& pad) {
    return {pad.press(Button::A), pad.press(Button::B), axis(pad, Button::Down, Button::Up),
            axis(pad, Button::Right, Button::Left), pad.press(Button::X)};
}

unsigned Tour::row_count() const {
    switch (screen) {
    case Screen::Home: return static_cast<unsigned>(HOME_ROWS.size());
    case Screen::Settings:
    case Screen::Pause:
    case Screen::Rival: return 3;
    case Screen::Exit: return 2;
    case Screen::Replays: return std::max<unsigned>(static_cast<unsigned>(replays.size()), 1);
    // With a single row, menu ignores up and down, which leaves them free for pick_menu to change
    // the hero.
    default: return 1;
    }
}

unsigned Tour::home_row() const { return cup ? 1 : 0; }

void Tour::menu(const Pad& pad) {
    const MenuKeys keys = menu_keys(pad);
    // Handled before the general back key. Resuming through go locks the face buttons, so a B
    // still held does not slice.
    if (screen == Screen::Pause && (keys.back || pad.press(Button::Start))) {
        post({Cue::Back});
        go(Screen::Match, 0);
        return;
    }
    if (keys.back) {
        if (screen == Screen::Home && !can_quit) return;
        post({Cue::Back});
        if (screen != Screen::Result || elapsed > RESULT_GUARD) back_out();
        return;
    }
    const unsigned count = row_count();
    if (pad.row && *pad.row < count) row = *pad.row;
    if (keys.vertical != 0 && count > 1) {
        row = cycle(row, keys.vertical, count);
        post({Cue::Move});
    }
    // Sounds for A on every menu, so the handlers post Accept themselves only for X.
    if (keys.yes) post({Cue::Accept});

    switch (screen) {
    case Screen::Home: home_menu(keys); break;
    case Screen::Pick: pick_menu(keys); break;
    case Screen::Rival: rival_menu(keys); break;
    case Screen::Draw:
        if (keys.yes) start();
        break;
    case Screen::Guide:
        if (keys.yes) go(Screen::Home, 2);
        break;
    case Screen::Settings: settings_menu(keys); break;
    case Screen::Pause: pause_menu(keys); break;
    case Screen::Result: result_menu(keys); break;
    case Screen::Exit: exit_menu(keys); break;
    case Screen::Replays: replays_menu(keys); break;
    case Screen::Match:
    case Screen::Watch: break; // never reached: update drives the match and the playback
    }
}

// B on a menu screen: one screen back, onto the row that led here.
void Tour::back_out() {
    switch (screen) {
    case Screen::Home: go(Screen::Exit, 0); break;
    case Screen::Pick: go(Screen::Home, home_row()); break;
    case Screen::Rival:
    case Screen::Draw: go(Screen::Pick, 0); break;
    case Screen::Guide: go(Screen::Home, 2); break;
    case Screen::Settings: go(Screen::Home, 3); break;
    case Screen::Result: go(Screen::Home, home_row()); break;
    case Screen::Exit: go(Screen::Home, 0); break;
    case Screen::Replays: go(Screen::Home, REPLAYS_ROW); break;
    case Screen::Match:
    case Screen::Pause:
    case Screen::Watch: break; // handled by menu and update
    }
}

void Tour::home_menu(const MenuKeys& keys) {
    if (!keys.yes) return;
    // Both rows lead to the same pick and differ only in `cup`. Either one resets the round, so a
    // cup left halfway starts over.
    if (row <= 1) {
        cup = row == 1;
        round = 0;
        go(Screen::Pick, 0);
    } else if (row == REPLAYS_ROW) {
        outbox.list = true;
        go(Screen::Replays, 0);
    } else {
        go(row == 2 ? Screen::Guide : Screen::Settings, 0);
    }
}

void Tour::pick_menu(const MenuKeys& keys) {
    const int delta = keys.horizontal != 0 ? keys.horizontal : keys.vertical;
    if (delta != 0) {
        hero = cycle(hero, delta, 4);
        // Keeps the two apart: moving from hero 0 onto rival 1 makes the rival 2.
        if (cpu == hero) cpu = rival(0);
        post(Cue::voice(hero));
    }
    if (keys.yes) {
        post(Cue::voice(hero));
        go(cup ? Screen::Draw : Screen::Rival, 0);
    }
}

// Rows: the rival (never the hero), the level, the match length.
void Tour::rival_menu(const MenuKeys& keys) {
    if (keys.horizontal != 0) {
        if (row == 0) {
            cpu = cycle(cpu, keys.horizontal, 4);
            // A second step the same way passes over the hero: with hero 2, going right from 1
            // lands on 2 and moves on to 3.
            if (cpu == hero) cpu = cycle(cpu, keys.horizontal, 4);
        } else if (row == 1) {
            level = cycle(level, keys.horizontal, 3);
        } else {
            length = cycle(length, keys.horizontal, 3);
        }
        post({Cue::Move});
    }
    if (keys.yes) start();
}

// Rows: music, sound effects, shake; A or left/right toggles and saves.
void Tour::settings_menu(const MenuKeys& keys) {
    if (!keys.yes && keys.horizontal == 0) return;
    bool& flag = row == 0 ? record.quiet : row == 1 ? record.mute : record.calm;
    flag = !flag;
    outbox.save = true;
}

// Rows: the kept replays; A watches one, X from the serve of its longest rally.
void Tour::replays_menu(const MenuKeys& keys) {
    // The size test comes before the index because an empty list still has a selectable row 0.
    if (!(keys.yes || keys.second) || row >= replays.size() || replays[row].refused) return;
    if (keys.second) post({Cue::Accept});
    outbox.watch = WatchRequest{replays[row].file, keys.second};
}

// Rows: resume, restart, main menu.
void Tour::pause_menu(const MenuKeys& keys) {
    if (!keys.yes) return;
    if (row == 0) {
        go(Screen::Match, 0);
        return;
    }
    // Both calls read the match being left, so they must come before start, which zeroes `longest`
    // and replaces the recorder.
    keep_longest_rally();
    keep_replay();
    if (row == 1) start();
    else go(Screen::Home, home_row());
}

// A plays on: the next cup round, Home after the trophy, else a rematch; X
// watches the match just played.
void Tour::result_menu(const MenuKeys& keys) {
    if (elapsed <= RESULT_GUARD) return;
    if (keys.second && finished) {
        post({Cue::Accept});
        watch(finished, false);
        return;
    }
    if (!keys.yes) return;
    if (cup && game.phase == Phase::won(0)) {
        if (trophy()) {
            go(Screen::Home, 1);
        } else {
            round += 1;
            go(Screen::Draw, 0);
        }
    } else {
        // After a lost cup round `round` is unchanged, so this replays it against the same rival.
        start();
    }
}

// Rows: back to Home, quit.
void Tour::exit_menu(const MenuKeys& keys) {
    if (!keys.yes) return;
    if (row == 1) quit = true;
    else go(Screen::Home, 0);
}

void Tour::event(const Event& happened) {
    switch (happened.kind) {
    case Event::Hit: hit(happened); break;
    case Event::Bounce:
        fx.bounce = game.ball;
        fx.hop = 0.0f;
        post({Cue::Bounce});
        break;
    case Event::Dash:
        if (happened.side == 0) post({Cue::Dash});
        break;
    case Event::Miss:
        fx.swings[happened.side] = MISS_SWING_START;
        post({Cue::Miss});
        break;
    case Event::Point:
        fx.point = 0.0f;
        post({Cue::Point});
        post(Cue::voice(happened.side == 0 ? hero : cpu));
        break;
    }
}

void Tour::hit(const Event& happened) {
    const unsigned side = happened.side;
    const bool smash = happened.shot == Shot::Super;
    const bool perfect_hit = happened.perfect;
    const float gain = smash ? SUPER_GAIN : perfect_hit ? PERFECT_GAIN : PLAIN_GAIN;
    fx.age = 0.0f;
    fx.contact = game.ball;
    fx.trail.fill(fx.contact);
    // Mirrors x for side 0 so that one test serves both ends: ball at 1 and player at 2 give (1 -
    // 2) * -1 = 1, hand 1, while the same gap on side 1 gives -1.
    const float facing = side == 0 ? -1.0f : 1.0f;
    fx.hands[side] = (fx.contact.x - game.players[side].x) * facing >= 0.0f ? 1.0f : -1.0f;
    fx.swings[side] = HIT_SWING_START;
    fx.shot = happened.shot;
    fx.bright = perfect_hit || smash;
    fx.last = side;
    fx.flash = gain * (side == 0 ? 1.0f : RIVAL_FLASH_SHARE);
    const float short_stop = perfect_hit ? PERFECT_STOP : PLAIN_STOP;
    // The rival's hits share one stop whatever the shot. Side 0's smash holds for the full cut
    // that cut() measures, or for the short stop when `calm` is set.
    if (side == 1) fx.stop = RIVAL_STOP;
    else fx.stop = smash && !record.calm ? CUT_TIME : short_stop;
    if (side == 0) {
        // These totals also move during a playback; stop_watching puts the saved ones back.
        if (perfect_hit) perfect += 1;
        if (smash) smashes += 1;
        if (!record.calm && !playback) outbox.vibration = hit_rumble(gain);
    }
    Cue::Kind kind = Cue::Hit;
    // Smash and perfect outrank the shot type: a perfect slice sounds Perfect, not Slice.
    if (smash) kind = Cue::Super;
    else if (perfect_hit) kind = Cue::Perfect;
    else if (happened.shot == Shot::Slice) kind = Cue::Slice;
    else if (happened.shot == Shot::Lob) kind = Cue::Lob;
    post({kind});
}

void Tour::watch(std::shared_ptr<const Replay> replay, bool best_rally) {
    const Settings& settings = replay->settings;
    // Must be taken before the lines below overwrite the match, and with no playback running, or
    // the watched match would be saved as the one to return to.
    Before before{game, fx, hero, cpu, longest, perfect, smashes, screen, row};
    hero = settings.sides[0];
    cpu = settings.sides[1];
    game = new_game(settings);
    playback.emplace(std::move(replay), before);
    if (best_rally) fast_forward(playback->replay->career.longest_from);
    fx = Fx{};
    go(Screen::Watch, 0);
}

// The replay's end stays on the screen for one frame at least, then the
// playback gives way to where it came from.
void Tour::playback_frame(float dt, const Pad& pad) {
    playback_keys(pad);
    // B may just have ended the playback, and everything below reads it.
    if (!playback) return;
    if (playback->done()) {
        stop_watching();
        return;
    }
    if (playback->paused) return;
    // Speed scales the time, not the step, so the game sees the same steps at every speed. Hit
    // stops shrink too: at 4x a 0.01 s frame takes 0.04 s off one.
    const float span = dt * SPEEDS[playback->speed];
    if (fx.stop > 0.0f) {
        fx.stop -= span;
        return;
    }
    remainder += span;
    while (remainder >= STEP && !playback->done()) {
        remainder -= STEP;
        // Calls tick rather than step, so a watched match is neither recorded nor counted by
        // finish_match.
        tick(playback->next());
        if (hit_stop_began()) break;
    }
}

// A or Start pauses and resumes, X and left / right change the speed, R jumps
// to the next point, B leaves.
void Tour::playback_keys(const Pad& pad) {
    Playback& watching = *playback;
    if (pad.press(Button::B)) {
        post({Cue::Back});
        stop_watching();
        return;
    }
    if (pad.press(Button::A) || pad.press(Button::Start)) {
        watching.paused = !watching.paused;
        post({Cue::Accept});
    }
    const int faster = axis(pad, Button::Right, Button::Left);
    const unsigned top = static_cast<unsigned>(SPEEDS.size()) - 1;
    unsigned speed = watching.speed;
    // X wraps from the fastest speed to the slowest, while left and right stop at the ends. X wins
    // if both are pressed.
    if (pad.press(Button::X)) speed = speed == top ? 0 : speed + 1;
    else if (faster != 0) speed = static_cast<unsigned>(std::clamp(static_cast<int>(speed) + faster, 0, int(top)));
    if (speed != watching.speed) {
        watching.speed = speed;
        post({Cue::Move});
    }
    if (pad.press(Button::R1)) {
        post({Cue::Accept});
        skip_to_next_point();
    }
}

// Ticks the game alone and discards its events, so skipped steps raise no cues or effects. Each
// step still has to be played, since the state at a later step is built from the ones before.
void Tour::fast_forward(std::uint32_t steps) {
    for (std::uint32_t i = 0; i < steps && !playback->done(); ++i) game.tick(STEP, playback->next());
}

// On to the serve of the point after this one, or to the replay's end.
void Tour::skip_to_next_point() {
    // When the skip begins during a serve, that serve has to end first; otherwise the loop would
    // stop after one step on the same point.
    bool left_serve = game.phase.kind != Phase::Serve;
    while (!playback->done()) {
        game.tick(STEP, playback->next());
        if (game.phase.kind != Phase::Serve) left_serve = true;
        else if (left_serve) break;
    }
    fx = Fx{};
    remainder = 0.0f;
}

void Tour::stop_watching() {
    const Before& before = playback->before;
    game = before.game;
    fx = before.fx;
    hero = before.hero;
    cpu = before.cpu;
    longest = before.longest;
    perfect = before.perfect;
    smashes = before.smashes;
    // Copied out because the reset destroys `before` together with the playback.
    const Screen back = before.screen;
    const unsigned back_row = before.row;
    playback.reset();
    go(back, back_row);
}
