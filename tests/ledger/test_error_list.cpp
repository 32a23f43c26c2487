/*
 * Checks how the journal's error messages are edited when a line is deleted or inserted, by
 * running a list through the function and comparing the whole result.
 */
#include <gtest/gtest.h>

#include "ledger/error_list.h"

using namespace kvist;

// Deleting a line: its messages and those about the whole journal go, later lines move up, whole
// numbers only.
TEST(FejllisteTest, DeletingALineRenumbersTheMessages) {
    struct Case {
        const char* navn;
        QStringList foer;
        int slettet;
        QStringList efter;
    };
    const Case cases[] = {
        {"line 2 of 5, and the journal's balance",
         {"Linje 2: Ukendt konto", "Linje 4: Datoen er ugyldig", "Kassekladden balancerer ikke"},
         2,
         {"Linje 3: Datoen er ugyldig"}},
        {"only messages about the whole journal", {"Kassekladden balancerer ikke", "Differencen er 12,00"}, 1, {}},
        {"line 12 is not line 1",
         {"Linje 12: Ukendt konto", "Linje 1: Tom tekst"},
         1,
         {"Linje 11: Ukendt konto"}},
        {"a message naming two lines keeps the other one",
         {"Bilag 7 findes i linje 3, linje 5"},
         3,
         {"Bilag 7 findes i , linje 4"}},
        {"earlier lines stay", {"Linje 1: a", "Linje 9: b"}, 5, {"Linje 1: a", "Linje 8: b"}},
    };
    for (const Case& c : cases) {
        QStringList fejl = c.foer;
        RetFejllisteEfterSletning(fejl, c.slettet);
        EXPECT_EQ(fejl, c.efter) << c.navn;
    }
}

TEST(FejllisteTest, InsertingALineMovesTheLaterMessagesDown) {
    QStringList fejl = {"Linje 2: a", "Linje 3: b", "Linje 12: c og linje 3"};
    RetFejllisteEfterIndsaettelse(fejl, 3);
    EXPECT_EQ(fejl, QStringList({"Linje 2: a", "Linje 4: b", "Linje 13: c og linje 4"}));
}
