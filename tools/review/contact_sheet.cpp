// kelvaro-contact-sheet OUTPUT.png IMAGE...: lays the images out two to a
// row on one sheet, each scaled to half the first one's size, so a set of
// generated pictures can be looked over at a glance. Run by
// scripts/review-sheets; no window is opened.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <raylib.h>

namespace {

constexpr int COLUMNS = 2;

// The images, unloaded when the sheet is done.
struct Pictures {
    std::vector<Image> images;
    ~Pictures() {
        for (Image& image : images) UnloadImage(image);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kelvaro-contact-sheet OUTPUT.png IMAGE...\n");
        return 2;
    }
    SetTraceLogLevel(LOG_WARNING);
    Pictures pictures;
    for (int i = 2; i < argc; ++i) {
        pictures.images.push_back(LoadImage(argv[i]));
        if (!IsImageValid(pictures.images.back())) {
            std::fprintf(stderr, "kelvaro-contact-sheet: cannot read %s\n", argv[i]);
            return 1;
        }
    }
    const int count = static_cast<int>(pictures.images.size());
    const int cell_width = pictures.images[0].width / 2, cell_height = pictures.images[0].height / 2;
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    Image sheet = GenImageColor(cell_width * std::min(count, COLUMNS), cell_height * rows, BLACK);
    for (int i = 0; i < count; ++i) {
        const Image& image = pictures.images[i];
        const Rectangle source{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
        const Rectangle cell{static_cast<float>(cell_width * (i % COLUMNS)),
                             static_cast<float>(cell_height * (i / COLUMNS)), static_cast<float>(cell_width),
                             static_cast<float>(cell_height)};
        ImageDraw(&sheet, image, source, cell, WHITE);
    }
    const bool written = ExportImage(sheet, argv[1]);
    UnloadImage(sheet);
    if (!written) {
        std::fprintf(stderr, "kelvaro-contact-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
