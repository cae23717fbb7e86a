#include "cad/objekt.h"

#include <gtest/gtest.h>

TEST(Objekt, Platzhalter)
{
    tobjekt_mincad o;
    EXPECT_EQ(o.art, tcollecart::cl_nichts_);
}
