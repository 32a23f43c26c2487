// Putting postings on a case in place, under the run marker: a program killed in the middle leaves
// the files as before once the set is opened again, and a waiting marker stops a new change.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "common/qt_print.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/posting_engine.h"
#include "ledger/posting_files.h"

using namespace kvist;

namespace {

class SagPaaPostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        mappe = tmp.path() + QLatin1Char('/');
        ScriptetSvarer s;
        for (quint32 nr = 1; nr <= 4; ++nr) {
            TPostering p;
            p.Dato = 45700 + nr;
            p.setTekst(QStringLiteral("Post %1").arg(nr));
            p.Konto = nr % 2 ? 17900 : 58000;
            p.Beloeb = 1000 * nr;
            p.Nr = nr;
            p.Id = quint16(nr);
            p.Sag = nr == 3 ? 4 : 0;
            ASSERT_TRUE(TilfoejPostering(p, mappe, s));
        }
        foer = filer();
    }
    std::vector<QByteArray> filer() const {
        return {test::laesFil(PosteringsfilNavn(17900, mappe)), test::laesFil(PosteringsfilNavn(58000, mappe))};
    }
    static std::vector<TSagPaaPost> rettelser() {
        // Every record: serials 1 and 3 on 17900, 2 and 4 on 58000.
        return {{17900, 1, 9}, {58000, 2, 9}, {17900, 3, 9}, {58000, 4, 9}};
    }

    QTemporaryDir tmp;
    QString mappe;
    std::vector<QByteArray> foer;
};

} // namespace

// The change itself: only the four case bytes of the records named; an unknown serial is left out.
TEST_F(SagPaaPostTest, OnlyTheCaseBytesOfTheRecordsChange) {
    std::vector<TSagPaaPost> r = rettelser();
    r.push_back({58000, 77, 9});
    const auto ud = SaetSagPaaPosteringer(mappe, r);
    ASSERT_EQ(ud.size(), 5u);
    EXPECT_EQ(ud[0], std::optional<qint32>(0));
    EXPECT_EQ(ud[2], std::optional<qint32>(4));
    EXPECT_EQ(ud[4], std::nullopt);
    const std::vector<QByteArray> efter = filer();
    for (size_t f = 0; f < 2; ++f) {
        ASSERT_EQ(efter[f].size(), foer[f].size());
        for (int i = 0; i < efter[f].size(); ++i)
            if (efter[f][i] != foer[f][i]) {
                EXPECT_EQ(i % 96, 88) << "file " << f << " byte " << i;
            }
        for (int rec = 0; rec < efter[f].size() / 96; ++rec)
            EXPECT_EQ(efter[f].mid(rec * 96 + 88, 4), QByteArray("\x09\x00\x00\x00", 4));
    }
    EXPECT_FALSE(HarAfbrudtBogfoering(mappe));
}

// A child killed while the marker is set (before any record, after one, after all of them): the
// marker stays, a new change is refused while it waits, and the next opening gives every record its
// case back, so the files are as before.
TEST_F(SagPaaPostTest, AKillInTheMiddleIsUndoneAtTheNextOpening) {
    for (int draebEfter : {0, 1, 4}) {
        SCOPED_TRACE(draebEfter);
        const test::Barneudfald ud = test::KoerIBarn(false, [&] {
            SaetSagPaaPosteringer(mappe, rettelser(), [draebEfter](int skrevne) {
                if (skrevne == draebEfter) ::raise(SIGKILL);
            });
            return QByteArray("ikke dræbt");
        });
        ASSERT_TRUE(ud.draebt);
        ASSERT_TRUE(HarAfbrudtBogfoering(mappe));
        if (draebEfter > 0) {
            EXPECT_NE(filer(), foer);
        }
        EXPECT_THROW(SaetSagPaaPosteringer(mappe, rettelser()), KvistError);

        ScriptetSvarer svar;
        EXPECT_TRUE(TjekAfbrudtBogfoering(mappe, nullptr, svar));
        EXPECT_FALSE(HarAfbrudtBogfoering(mappe));
        EXPECT_EQ(filer(), foer);
        ASSERT_EQ(svar.beskeder().size(), 1);
        EXPECT_TRUE(svar.beskeder().first().contains(QStringLiteral("sagsnumre tilbage"))) << svar.beskeder().first().toStdString();
    }
}

// A marker that names a file outside the posting files is not acted on.
TEST_F(SagPaaPostTest, AMarkerNamingAnotherFileIsRefused) {
    QFile m(mappe + kBogfoeringsmarkoer);
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write("Trin=3\r\nSag=0|1|0|9|../17900.dat\r\nEnde=2\r\n");
    m.close();
    ScriptetSvarer svar;
    EXPECT_FALSE(TjekAfbrudtBogfoering(mappe, nullptr, svar));
    EXPECT_TRUE(HarAfbrudtBogfoering(mappe));
    EXPECT_EQ(filer(), foer);
}
