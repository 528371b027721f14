// Bitmap 113, the picture of the About dialog: the reader's book of icon 101 standing upright,
// in black and white at 45 x 70 pixels, one bit a pixel: a black cover with a bevel and a label,
// the spine, the page block and the bookmark ribbon hanging below it.
#include "resources/ui_about.h"
#include "resources/ui_pixel_art.h"

namespace {

// The picture is drawn as text, one letter a pixel, and the compiler turns it into bits, so the
// packing costs nothing at run time. Width and height feed the type of the art, the check on its
// shape, the packing and the published record, which keeps all four in step. Another size means
// changing these two numbers together with the rows, or the assertion below the art stops the
// build. Only AboutBitmap is visible outside, and the dialog template refers to it by resource
// number, not by this name.
constexpr int kWidth = 45;
// Blank rows count too: three above the book and one below the ribbon leave 66 drawn rows.
constexpr int kHeight = 70;

// clang-format off
constexpr PixelArt<kWidth, kHeight> kAboutArt = {{
    ".............................................",
    ".............................................",
    ".............................................",
    "....KKKKKKKKKKKKKKKKKKKKKKKKKKKKK...KKKKK....",
    "....KKK.KKKKKKKKKKKKKKKKKKKKKKKKK...KKKKK....",
    "....KKK.KK.............................KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KK..................KK...KK.KK....",
    "....KKK.KK.KK..................KK...KK.KK....",
    "....KKK.KK.KK..................KK...KK.KK....",
    "....KKK.KK.KK..................KK...KK.KK....",
    "....KKK.KK.KK...KKKKKKKKKKKK...KK...KK.KK....",
    "....KKK.KK.KK...KKKKKKKKKKKK...KK...KK.KK....",
    "....KKK.KK.KK..................KK...KK.KK....",
    "....KKK.KK.KK..................KK...KK.KK....",
    "....KKK.KK.KK..................KK...KK.KK....",
    "....KKK.KK.KK...KKKKKKKKK......KK...KK.KK....",
    "....KKK.KK.KK...KKKKKKKKK......KK...KK.KK....",
    "....KKK.KK.KK..................KK...KK.KK....",
    "....KKK.KK.KK..................KK...KK.KK....",
    "....KKK.KK.KK..................KK...KK.KK....",
    "....KKK.KK.KK..................KK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.KKKKKKKKKKKKKKKKKKKKKK...KK.KK....",
    "....KKK.KK.............................KK....",
    "....KKK.KKKKKKKKKKKKKKKKKKKKKKKKK...KKKKK....",
    "....KKK.KKKKKKKKKKKKKKKKKKKKKKKKK...KKKKK....",
    "....KKK.K.......................K...K...K....",
    "....KKK.K.......................K...K...K....",
    "....KKK.K.K.K.K.K.K.K.K.K.K.K.K.K...K.K.K....",
    "....KKK.K..K.K.K.K.K.K.K.K.K.K.KK...KK.KK....",
    "....KKK.K.......................K...K...K....",
    "....KKK.K.......................K...K...K....",
    "....KKKKKKKKKKKKKKKKKKKKKKKKKKKKK...KKKKK....",
    "................................K...K........",
    "................................K...K........",
    "................................K...K........",
    "................................K.K.K........",
    "................................KK.KK........",
    ".............................................",
}};
// clang-format on
static_assert(PixelArtValid<kWidth, kHeight>(kAboutArt), "70 rows of 45 letters");

constexpr auto kAboutBits = PackPixelArtMono<kWidth, kHeight>(kAboutArt);

}  // namespace

const BitmapResource kAboutBitmap = {kWidth, kHeight, 1, kAboutBits.data(), 0, nullptr, 0};
