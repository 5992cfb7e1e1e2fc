// The option handlers regenerate the markup only: the strip stays as it was last drawn.
#include "tests/app/MainFormFixture.h"

TEST_F(MainForm, OptionsLeaveTheStripAlone) {
    TypeText(QStringLiteral("abc"));
    const QImage strip = Strip();
    const char* const options[] = {"CB_AutoEnter", "RG_Style1",  "RG_TagCase1", "CB_UseFont",
                                   "CB_Bold",      "CB_Italic",  "CB_UseSize",  "RG_Style0",
                                   "RG_TagCase0",  "CB_UseSize", "CB_Italic"};
    // Each click enters the control too, so both of its handlers run.
    for (const char* option : options) {
        SCOPED_TRACE(option);
        const QString markup = Markup();
        Click(option);
        ASSERT_NE(Markup(), markup);
        // Drawn again, even alike, it would be a new picture.
        EXPECT_EQ(Strip().cacheKey(), strip.cacheKey());
    }
}
