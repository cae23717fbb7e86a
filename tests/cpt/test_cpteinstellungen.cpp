// The CPT block of the settings file: round trip and the older line forms.
#include "cpt/drucksondierung.h"
#include "platform/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

// Saves CPT settings with einstsave, checks the raw bytes, then loads them into a second object
// with einstload and compares. The reader works line by line, so both methods must agree on order
// and number of lines. Hand-written older lines and a save-load-save comparison cover the rest.
TEST(CptEinstellungen, RoundTripAndOlderLines)
{
    const QString name = platform::newTestFolder() + QStringLiteral("/e.alg");
    tdrucksondierung a;
    a.ueberphi = QStringLiteral("phi");
    a.ueberpwdr = QStringLiteral("u [MN/m²]");
    a.reibungfarbig = kCptNein;
    a.esrot = 7;
    {
        TextFileWriter w;
        ASSERT_TRUE(w.open(name));
        a.einstsave(w);
        // Marks where the block ends: reading it back after einstload shows that exactly the lines
        // written by einstsave were consumed.
        w.writeLine(QStringLiteral("danach"));
        ASSERT_TRUE(w.commit());
    }
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> z = f.readAll().split('\n');
    // Splitting at '\n' leaves the '\r' of each line end, and ² is expected as the single byte b2,
    // not as UTF-8.
    EXPECT_EQ(z[4], "6\tu [MN/m\xb2]\t\r");
    EXPECT_EQ(z[5], "5 # phi # Undr\xe4nierte Scherf. [kN/m\xb2] # \r");
    EXPECT_EQ(z[7], "7 192 192\r");

    tdrucksondierung b;
    TextFileReader r;
    ASSERT_TRUE(r.open(name));
    b.einstload(r);
    EXPECT_FALSE(r.hasError());
    EXPECT_EQ(r.readLine(), QStringLiteral("danach"));
    EXPECT_EQ(b.ueberphi, a.ueberphi);
    EXPECT_EQ(b.ueberpwdr, a.ueberpwdr);
    EXPECT_EQ(b.reibungfarbig, kCptNein);
    EXPECT_EQ(b.esrot, 7);

    // Older files: line 5 holds only the switch, line 6 an empty cu caption.
    TextFileReader alt;
    alt.openBytes("a\r\nb\r\nc\r\nd\r\n5\r\n6 # p #  # \r\n1 2 3\r\n4 5 6 rest\r\n", QStringLiteral("alt"));
    b.uebercu = QStringLiteral("cu alt");
    b.einstload(alt);
    EXPECT_FALSE(alt.hasError());
    EXPECT_EQ(b.reibungfarbig, kCptJa);
    EXPECT_EQ(b.ueberpwdr, QStringLiteral("Porenwasserdruck [MN/m²]"));
    EXPECT_EQ(b.esfarbig, kCptNein);
    EXPECT_EQ(b.ueberphi, QStringLiteral("p"));
    EXPECT_EQ(b.uebercu, QStringLiteral("cu alt"));
    EXPECT_EQ(b.esblau, 6);
}

// Written, read back and written again: the same bytes, with every caption,
// switch and colour changed from its default.
TEST(CptEinstellungen, WriteReadWriteIsIdentical)
{
    // EXPECT is used because ASSERT returns without a value, which a lambda returning a pair
    // cannot do.
    auto schreiben = [](const tdrucksondierung& d) {
        const QString name = platform::newTestFolder() + QStringLiteral("/e.alg");
        TextFileWriter w;
        EXPECT_TRUE(w.open(name));
        d.einstsave(w);
        EXPECT_TRUE(w.commit());
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return std::pair{name, f.readAll()};
    };
    tdrucksondierung a;
    QString* texte[] = {&a.ueberspitzendruck, &a.ueberrf,  &a.ueberes,  &a.uebermantelreibung,
                        &a.ueberpwdr,         &a.ueberphi, &a.uebercu};
    for (QString* t : texte)
        *t = QStringLiteral("neu ") + *t;
    a.reibungfarbig = a.esfarbig = kCptNein;
    a.reibrot = 1, a.reibgruen = 2, a.reibblau = 3, a.esrot = 4, a.esgruen = 5, a.esblau = 250;
    const auto [name, erste] = schreiben(a);
    tdrucksondierung b;
    TextFileReader r;
    ASSERT_TRUE(r.open(name));
    b.einstload(r);
    EXPECT_FALSE(r.hasError());
    // A field that einstload dropped would come back as its default and change these bytes.
    EXPECT_EQ(schreiben(b).second, erste);
}
