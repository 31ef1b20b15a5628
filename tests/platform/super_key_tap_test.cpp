/*
 * Checks when SuperKeyTap takes a press and release of the Super key for a tap. Each case is a
 * list of timed events, fed one by one to take(), which answers true at the release that ends a
 * tap; the test collects the indexes of those steps. The result depends on what went before, such
 * as keys still held, so the order of the steps matters.
 */
#include "platform/SuperKeyTap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvolar::platform {
namespace {

using Event = SuperKeyTap::Event;

// The limit is inclusive: a release 400 ms after the press still taps, one after 401 ms does not.
constexpr std::uint32_t kClickTimeMs = 400;
constexpr std::uint32_t kKeyE = 26, kKeyR = 27, kShift = 50;

// key tells which other key went down or up; the Super and button steps leave it at 0.
struct Step {
    Event event;
    std::uint32_t time;
    std::uint32_t key = 0;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    // Which steps end a tap, by their index.
    std::vector<int> taps;
};

TEST(SuperKeyTap, OnlySuperPressedAndReleasedAloneWithinTheClickTimeTaps)
{
    // Some cases turn on small details. A key that repeats sends two presses but one release, so
    // counting presses would leave it held for good. Super repeating is timed from 1000, not 1330:
    // 450 ms is too long. Across the clock's wrap, 0x40 - 0xffffff00 in 32-bit unsigned arithmetic
    // is 0x140, or 320 ms, so it taps.
    const Case cases[] = {
        {"press and release alone", {{Event::SuperPressed, 1000}, {Event::SuperReleased, 1080}}, {1}},
        {"twice in a row toggles twice",
         {{Event::SuperPressed, 1000},
          {Event::SuperReleased, 1050},
          {Event::SuperPressed, 1500},
          {Event::SuperReleased, 1560}},
         {1, 3}},
        {"released just at the click time", {{Event::SuperPressed, 1000}, {Event::SuperReleased, 1400}}, {1}},
        {"held longer than the click time", {{Event::SuperPressed, 1000}, {Event::SuperReleased, 1401}}, {}},
        {"Super+R",
         {{Event::SuperPressed, 1000},
          {Event::OtherKeyPressed, 1020, kKeyR},
          {Event::OtherKeyReleased, 1040, kKeyR},
          {Event::SuperReleased, 1060}},
         {}},
        {"Super+E released after Super",
         {{Event::SuperPressed, 1000},
          {Event::OtherKeyPressed, 1020, kKeyE},
          {Event::SuperReleased, 1040},
          {Event::OtherKeyReleased, 1060, kKeyE}},
         {}},
        {"Shift held before Super",
         {{Event::OtherKeyPressed, 900, kShift}, {Event::SuperPressed, 1000}, {Event::SuperReleased, 1050}},
         {}},
        {"Shift let go before Super: the next tap counts",
         {{Event::OtherKeyPressed, 900, kShift},
          {Event::OtherKeyReleased, 950, kShift},
          {Event::SuperPressed, 1000},
          {Event::SuperReleased, 1050}},
         {3}},
        {"a key that repeated is let go once",
         {{Event::OtherKeyPressed, 900, kKeyE},
          {Event::OtherKeyPressed, 930, kKeyE},
          {Event::OtherKeyReleased, 950, kKeyE},
          {Event::SuperPressed, 1000},
          {Event::SuperReleased, 1050}},
         {4}},
        {"Super with a mouse click (a window move)",
         {{Event::SuperPressed, 1000}, {Event::ButtonPressed, 1030}, {Event::SuperReleased, 1060}},
         {}},
        {"Super repeating while held counts from the first press",
         {{Event::SuperPressed, 1000},
          {Event::SuperPressed, 1300},
          {Event::SuperPressed, 1330},
          {Event::SuperReleased, 1450}},
         {}},
        {"a release without a press", {{Event::SuperReleased, 1000}}, {}},
        {"after Super+R the next Super alone taps",
         {{Event::SuperPressed, 1000},
          {Event::OtherKeyPressed, 1020, kKeyR},
          {Event::OtherKeyReleased, 1040, kKeyR},
          {Event::SuperReleased, 1060},
          {Event::SuperPressed, 2000},
          {Event::SuperReleased, 2050}},
         {5}},
        {"across the wrap of the server clock",
         {{Event::SuperPressed, 0xffffff00u}, {Event::SuperReleased, 0x40}},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh object, since some end with a key still down, such as Shift held
        // before Super, and that would spoil the next one.
        SuperKeyTap tap(kClickTimeMs);
        std::vector<int> taps;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // Every step is checked, not just the last, so a tap reported too early or twice fails
            // as well.
            if (tap.take(c.steps[i].event, c.steps[i].time, c.steps[i].key)) taps.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(taps, c.taps);
    }
}

}  // namespace
}  // namespace nuvolar::platform
