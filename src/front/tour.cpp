#include "front/tour.hpp"

#include <algorithm>

#include "tennis/random.hpp"

namespace {

// How long Result ignores A and B, so a press at the end of a match cannot skip it.
constexpr float RESULT_GUARD = 0.35f;

unsigned row_count(Screen screen) {
    switch (screen) {
    case Screen::Home: return 4;
    case Screen::Settings:
    case Screen::Pause:
    case Screen::Rival: return 3;
    case Screen::Exit: return 2;
    default: return 1;
    }
}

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

bool Tour::trophy() const {
    return cup && round == 2 && game.phase == Phase::won(0);
}

std::optional<float> Tour::cut() const {
    if (screen != Screen::Match || fx.shot != Shot::Super || fx.last != 0 || fx.stop <= 0.0f ||
        record.calm)
        return std::nullopt;
    return std::clamp(1.0f - fx.stop / CUT_TIME, 0.0f, 1.0f);
}

unsigned Tour::rival(unsigned stage) const { return (hero + stage + 1) % 4; }

std::uint8_t Tour::score_to() const { return cup ? 5 : GOALS[length]; }

void Tour::go(Screen to, unsigned to_row) {
    screen = to;
    row = to_row;
    elapsed = 0.0f;
    pending = 0;
    remainder = 0.0f;
    locked = true;
}

void Tour::start() {
    seed = next_seed(seed);
    if (cup) cpu = rival(round);
    const unsigned match_level = cup ? round : level;
    game = Game(seed, {hero, cpu}, match_level, score_to());
    fx = Fx{};
    longest = 0;
    perfect = 0;
    smashes = 0;
    go(Screen::Match, 0);
}

unsigned Tour::cycle(unsigned value, int delta, unsigned count) {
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
        locked = (pad.held & FACE) != 0 && (pad.fresh & FACE) == 0;
        if (locked) step_pad.held &= ~FACE;
    }
    pending |= step_pad.held;

    if (fx.stop > 0.0f) {
        fx.stop -= dt;
        return;
    }

    remainder += dt;
    while (remainder >= STEP) {
        remainder -= STEP;
        step_pad.held |= pending;
        pending = 0;
        if (!step(step_pad)) break;
    }
}

bool Tour::step(const Pad& pad) {
    fx.advance(STEP);
    const Controls controls = autopilot ? game.autopilot() : pad.controls();
    std::copy_backward(fx.trail.begin(), fx.trail.end() - 1, fx.trail.end());
    fx.trail[0] = game.ball;
    if (const auto happened = game.tick(STEP, controls)) event(*happened);
    longest = std::max(longest, game.rally);
    if (game.phase.kind == Phase::Won) {
        finish_match();
        return false;
    }
    if (fx.stop > 0.0f) {
        remainder = 0.0f;  // a hit-stop drops the rest of the frame's time
        return false;
    }
    return true;
}

void Tour::finish_match() {
    post({game.phase.winner == 0 ? Cue::Win : Cue::Lose});
    record.best = std::max(record.best, longest);
    if (trophy()) record.crowns += 1;
    outbox.save = true;
    go(Screen::Result, 0);
}

// A match left unfinished still counts for the longest rally ever played.
void Tour::keep_longest_rally() {
    if (longest <= record.best) return;
    record.best = longest;
    outbox.save = true;
}

Tour::MenuKeys Tour::menu_keys(const Pad& pad) {
    return {pad.press(Button::A), pad.press(Button::B), axis(pad, Button::Down, Button::Up),
            axis(pad, Button::Right, Button::Left)};
}

unsigned Tour::home_row() const { return cup ? 1 : 0; }

void Tour::menu(const Pad& pad) {
    const MenuKeys keys = menu_keys(pad);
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
    const unsigned count = row_count(screen);
    if (pad.row && *pad.row < count) row = *pad.row;
    if (keys.vertical != 0 && count > 1) {
        row = cycle(row, keys.vertical, count);
        post({Cue::Move});
    }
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
    case Screen::Match: break; // never reached: update drives the match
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
    case Screen::Match:
    case Screen::Pause: break; // handled by menu and update
    }
}

void Tour::home_menu(const MenuKeys& keys) {
    if (!keys.yes) return;
    if (row <= 1) {
        cup = row == 1;
        round = 0;
        go(Screen::Pick, 0);
    } else {
        go(row == 2 ? Screen::Guide : Screen::Settings, 0);
    }
}

void Tour::pick_menu(const MenuKeys& keys) {
    const int delta = keys.horizontal != 0 ? keys.horizontal : keys.vertical;
    if (delta != 0) {
        hero = cycle(hero, delta, 4);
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

// Rows: resume, restart, main menu.
void Tour::pause_menu(const MenuKeys& keys) {
    if (!keys.yes) return;
    if (row == 0) {
        go(Screen::Match, 0);
        return;
    }
    keep_longest_rally();
    if (row == 1) start();
    else go(Screen::Home, home_row());
}

// A plays on: the next cup round, Home after the trophy, else a rematch.
void Tour::result_menu(const MenuKeys& keys) {
    if (!keys.yes || elapsed <= RESULT_GUARD) return;
    if (cup && game.phase == Phase::won(0)) {
        if (trophy()) {
            go(Screen::Home, 1);
        } else {
            round += 1;
            go(Screen::Draw, 0);
        }
    } else {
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
    const float facing = side == 0 ? -1.0f : 1.0f;
    fx.hands[side] = (fx.contact.x - game.players[side].x) * facing >= 0.0f ? 1.0f : -1.0f;
    fx.swings[side] = HIT_SWING_START;
    fx.shot = happened.shot;
    fx.bright = perfect_hit || smash;
    fx.last = side;
    fx.flash = gain * (side == 0 ? 1.0f : RIVAL_FLASH_SHARE);
    const float short_stop = perfect_hit ? PERFECT_STOP : PLAIN_STOP;
    if (side == 1) fx.stop = RIVAL_STOP;
    else fx.stop = smash && !record.calm ? CUT_TIME : short_stop;
    if (side == 0) {
        if (perfect_hit) perfect += 1;
        if (smash) smashes += 1;
        if (!record.calm) outbox.vibration = hit_rumble(gain);
    }
    Cue::Kind kind = Cue::Hit;
    if (smash) kind = Cue::Super;
    else if (perfect_hit) kind = Cue::Perfect;
    else if (happened.shot == Shot::Slice) kind = Cue::Slice;
    else if (happened.shot == Shot::Lob) kind = Cue::Lob;
    post({kind});
}
