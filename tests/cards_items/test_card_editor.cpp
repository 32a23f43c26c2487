// The card editor's rules without its window: number proposals, the check before a card is stored,
// the country list, and the addresses a card's web page and e-mail open.
#include <gtest/gtest.h>

#include "cards_items/card_editor.h"

using namespace kvist;

namespace {

// Takes the numbers in whatever order a test gives them, since the list type keeps an order of its
// own. The numbers are plain digits, so Latin-1 is enough to read them.
SortedTextList liste(std::initializer_list<const char*> numre) {
    SortedTextList l;
    for (const char* n : numre)
        l.add(QString::fromLatin1(n));
    return l;
}

} // namespace

// The proposal sees nothing but the list of used numbers, not the cards. A deleted card's number
// therefore stays taken for as long as it remains in that list.
TEST(KortnummerforslagTest, ANumberOnceUsedIsNeverProposedAgain) {
    // 1 to 4 in use and 5 used by a card since deleted: 6.
    EXPECT_EQ(ForeslaaKortnr(liste({"1", "2", "3", "4", "5"})), 6u);
    // With nothing in use the proposal starts at 1, the lowest number TjekKort accepts.
    EXPECT_EQ(ForeslaaKortnr(liste({})), 1u);
    // The lowest gap wins, not the highest number plus one: 1 is free below 2, so 11 is not
    // proposed.
    EXPECT_EQ(ForeslaaKortnr(liste({"2", "10"})), 1u);
    // Compared as numbers written in plain decimal, not by text order.
    EXPECT_EQ(ForeslaaKortnr(liste({"1", "10", "2"})), 3u);
}

// The proposal tries the card number, then its tenfold, then counts up from 100000. A candidate
// falls away if it is among the used accounts or already shown on the debtor or creditor side of
// the form.
TEST(KontonummerforslagTest, TheCardNumberItsTenfoldOrTheFirstFreeNumber) {
    // The rows are brace-initialised in place, so the arrays behind `brugte` live as long as
    // `sager`. A row copied into something that outlives the table would keep a list pointing at
    // nothing.
    struct Sag {
        const char *kortnr, *deb, *kred;
        std::initializer_list<const char*> brugte;
        quint32 forventet;
    };
    // The tenfold is tried only when the card number itself lies strictly between 100000 and
    // 3112999999: card 100000 gives 100000, although 1000000 is free. For 400000000 the tenfold
    // 4000000000 still fits in 32 bits, so it is the upper bound that rejects it. For card 7 the
    // count passes 100000 (shown as debtor) and 100001 (in use) and ends at 100002.
    const Sag sager[] = {
        {"123456", "", "", {}, 123456u},
        {"123456", "123456", "", {}, 1234560u},   // the debtor side took it: the creditor side's
        {"123456", "", "", {"123456"}, 1234560u}, // in use
        {"123456", "", "", {"123456", "1234560"}, 100000u},
        {"100000", "", "", {}, 100000u},           // a bound is excluded: first free from 100000
        {"100000", "", "", {"100000"}, 100001u},
        {"3112999999", "", "", {}, 100000u},
        {"3113000000", "", "", {}, 100000u},
        {"400000000", "", "", {"400000000"}, 100000u}, // tenfold lies outside the range
        {"400000000", "", "", {}, 400000000u},
        {"7", "100000", "", {"100001"}, 100002u}, // a shown number is skipped
        {"abc", "", "", {}, 100000u},
    };
    for (const Sag& s : sager)
        EXPECT_EQ(ForeslaaKontonr(QString::fromLatin1(s.kortnr), QString::fromLatin1(s.deb), QString::fromLatin1(s.kred),
                                  liste(s.brugte)),
                  s.forventet)
            << s.kortnr << " " << s.deb;
}

// TjekKort returns the message of the rule that was broken, or an empty optional when the card may
// be stored. Used numbers, groups and the question about postings are all passed in, so the rules
// run without a window or files.
TEST(TjekKortTest, EveryRuleWithItsMessage) {
    TKortgrupper g;
    g.Debitorgrupper = {QStringLiteral("Kunder")};
    g.Kreditorgrupper = {QStringLiteral("Leverandører")};
    const SortedTextList kortnr = liste({"1", "2", "5"});
    const SortedTextList konti = liste({"100000", "200000"});
    // Just account 200000 has postings. The two rows that remove the debtor mark differ only in
    // the original account, so 200000 is refused and 100000 passes.
    const auto poster = [](qint64 nr) { return nr == 200000; };

    // A new card that passes: 6 and 100006 are in neither list of used numbers, and the group
    // exists. Any message a row gets thus comes from that row's own change.
    TKortIndtastning god;
    god.Nr = QStringLiteral("6");
    god.Debitor = true;
    god.Debitornr = QStringLiteral("100006");
    god.DebGruppe = QStringLiteral("Kunder");
    struct Sag {
        const char* navn;
        std::function<void(TKortIndtastning&)> aendr;
        const char* besked; // nullptr: passes
    };
    // An edited card may keep its own number 5 although it is listed as used, but may not move
    // onto 2. Rows about an edited card set OrigKortnr to Nr, so that the card number check lets
    // them through to the rule they test. Group names must match in case, as "kunder" is not
    // "Kunder". The equal-numbers row uses 100006 because it is not a used account; a used one
    // could give the other message first.
    const Sag sager[] = {
        {"ok", [](TKortIndtastning&) {}, nullptr},
        {"zero", [](TKortIndtastning& k) { k.Nr = "0"; }, "Der skal angives et kartotekskortnummer mellem 1 og 4294967295"},
        {"negative", [](TKortIndtastning& k) { k.Nr = "-3"; }, "Der skal angives et kartotekskortnummer mellem 1 og 4294967295"},
        {"too big", [](TKortIndtastning& k) { k.Nr = "4294967296"; }, "Der skal angives et kartotekskortnummer mellem 1 og 4294967295"},
        {"letters", [](TKortIndtastning& k) { k.Nr = "12a"; }, "Der skal angives et kartotekskortnummer mellem 1 og 4294967295"},
        {"deleted number", [](TKortIndtastning& k) { k.Nr = "5"; },
         "Det tildelte kartotekskortnummer 5 anvendes allerede eller har været anvendt tidligere."},
        {"own number kept", [](TKortIndtastning& k) { k.Nr = "5"; k.Redigerer = true; k.OrigKortnr = "5"; }, nullptr},
        {"renumbered onto used", [](TKortIndtastning& k) { k.Nr = "2"; k.Redigerer = true; k.OrigKortnr = "5"; },
         "Det tildelte kartotekskortnummer 2 anvendes allerede eller har været anvendt tidligere."},
        {"must be debtor", [](TKortIndtastning& k) { k.KraevetArt = KraevetDebitor; k.Debitor = false; k.Debitornr.clear(); },
         "Kortet skal oprettes som debitor."},
        {"debtor mark held by postings",
         [](TKortIndtastning& k) { k.Redigerer = true; k.OrigKortnr = k.Nr; k.Debitor = false; k.Debitornr.clear(); k.OrigDebitornr = "200000"; },
         "Du kan ikke fjerne debitormarkeringen, da der er poster på debitorkontoen."},
        {"debtor mark without postings",
         [](TKortIndtastning& k) { k.Redigerer = true; k.OrigKortnr = k.Nr; k.Debitor = false; k.Debitornr.clear(); k.OrigDebitornr = "100000"; },
         nullptr},
        {"must be creditor", [](TKortIndtastning& k) { k.KraevetArt = KraevetKreditor; }, "Kortet skal oprettes som kreditor."},
        {"creditor mark held",
         [](TKortIndtastning& k) { k.Redigerer = true; k.OrigKortnr = k.Nr; k.OrigKreditornr = "200000"; },
         "Du kan ikke fjerne kreditormarkeringen, da der er poster på kreditorkontoen."},
        {"debtor number out of range", [](TKortIndtastning& k) { k.Debitornr = "99999"; },
         "Der skal angives et debitorkontonummer mellem 100000 og 3112999999"},
        {"debtor number used", [](TKortIndtastning& k) { k.Debitornr = "100000"; },
         "Det tildelte debitorkontonummer 100000 anvendes allerede eller har været anvendt tidligere."},
        {"debtor number used, edited card", [](TKortIndtastning& k) { k.Debitornr = "100000"; k.Redigerer = true; k.OrigKortnr = k.Nr; }, nullptr},
        {"no debtor group", [](TKortIndtastning& k) { k.DebGruppe.clear(); }, "Der skal angives en debitorkontogruppe."},
        {"unknown debtor group", [](TKortIndtastning& k) { k.DebGruppe = "kunder"; }, "Den angivne gruppe kunder findes ikke."},
        {"creditor side",
         [](TKortIndtastning& k) { k.Kreditor = true; k.Kreditornr = "100007"; k.KredGruppe = "Ukendt"; },
         "Den angivne gruppe Ukendt findes ikke."},
        {"creditor number", [](TKortIndtastning& k) { k.Kreditor = true; k.Kreditornr = ""; k.KredGruppe = "Leverandører"; },
         "Der skal angives et kreditorkontonummer mellem 100000 og 3112999999"},
        {"equal numbers",
         [](TKortIndtastning& k) { k.Kreditor = true; k.Kreditornr = "100006"; k.KredGruppe = "Leverandører"; },
         "Debitor- og kreditorkontonummer skal være forskellige."},
        {"neither side", [](TKortIndtastning& k) { k.Debitor = false; k.Debitornr.clear(); k.DebGruppe.clear(); }, nullptr},
    };
    for (const Sag& s : sager) {
        // Each row changes a fresh copy, so no change carries over to the next row.
        TKortIndtastning k = god;
        s.aendr(k);
        const std::optional<QString> fejl = TjekKort(k, kortnr, konti, g, poster);
        if (s.besked)
            EXPECT_EQ(fejl.value_or(QStringLiteral("<passed>")), QString::fromUtf8(s.besked)) << s.navn;
        else
            EXPECT_FALSE(fejl) << s.navn << ": " << fejl->toStdString();
    }
}

TEST(LandekoderTest, TheShippedListReadsInFileOrder) {
    const QStringList lande = LaesLandekoder(QStringLiteral(KVIST_RESOURCES "/landekoder.dat"));
    // Stops here on a wrong count, since first() on an empty list is not allowed.
    ASSERT_EQ(lande.size(), 249);
    EXPECT_EQ(lande.first(), QStringLiteral("Danmark"));
    EXPECT_TRUE(lande.contains(QStringLiteral("Færøerne")));
    EXPECT_TRUE(lande.contains(QStringLiteral("Grønland")));
    // removeDuplicates changes the list it is called on and returns how many entries it took out,
    // so it works on a copy and 0 means no country appears twice.
    QStringList unikke = lande;
    EXPECT_EQ(unikke.removeDuplicates(), 0);
    // A file that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(LaesLandekoder(QStringLiteral(KVIST_RESOURCES "/findes-ikke.dat")).isEmpty());
}

TEST(KortadresseTest, WebPagesOpenOnlyAsHttpAndMailIsAPlainAddress) {
    struct Sag {
        const char* tekst;
        const char* url; // nullptr: no link
    };
    const Sag web[] = {
        {"www.eksempel.dk", "http://www.eksempel.dk"},
        {"http://eksempel.dk/a", "http://eksempel.dk/a"},
        {"https://eksempel.dk", "https://eksempel.dk"},
        {"HTTPS://eksempel.dk", "https://eksempel.dk"},
        {"eksempel.dk:8080/x", "http://eksempel.dk:8080/x"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"smb://server/del", nullptr},
        {"", nullptr},
        {"http://", nullptr},
    };
    for (const Sag& s : web) {
        const std::optional<QString> u = WebadresseForKort(QString::fromUtf8(s.tekst));
        if (s.url)
            EXPECT_EQ(u.value_or(QStringLiteral("<none>")), QString::fromUtf8(s.url)) << s.tekst;
        else
            EXPECT_FALSE(u) << s.tekst << " gave " << u->toStdString();
    }
    // Exactly one @ is accepted. A question mark is refused because in a mailto link it starts
    // header fields, so "?bcc=" would add a recipient. Letters outside ASCII are percent-encoded
    // as UTF-8, which turns ø into %C3%B8.
    const Sag mail[] = {
        {"ole@eksempel.dk", "mailto:ole@eksempel.dk"},
        {"søren@eksempel.dk", "mailto:s%C3%B8ren@eksempel.dk"},
        {"ole@eksempel.dk?bcc=x@y.dk", nullptr},
        {"a@b@c", nullptr},
        {"ole eksempel.dk", nullptr},
        {"", nullptr},
    };
    for (const Sag& s : mail) {
        const std::optional<QString> u = MailadresseForKort(QString::fromUtf8(s.tekst));
        if (s.url)
            EXPECT_EQ(u.value_or(QStringLiteral("<none>")), QString::fromUtf8(s.url)) << s.tekst;
        else
            EXPECT_FALSE(u) << s.tekst;
    }
}
