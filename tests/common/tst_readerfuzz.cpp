#include "common/QuotedListFile.h"
#include "common/RecordFile.h"
#include "common/Settings.h"
#include "support/TempProgramFolder.h"

#include <QRandomGenerator>
#include <QtTest>

// Arbitrary bytes in every reader: each must give a defined value and never crash or
// read outside its buffer (the suite also runs under the sanitizers).
class TestReaderFuzz : public QObject
{
    Q_OBJECT
private slots:
    void codecsTakeAnyBytes();
    void settingsReadersTakeAnyFile();
};

namespace {

QByteArray randomBytes(QRandomGenerator& rng, int maxLen)
{
    QByteArray b(int(rng.bounded(maxLen + 1)), 0);
    for (char& c : b) {
        // Bias towards the bytes the formats care about.
        switch (rng.bounded(6)) {
        case 0:
            c = 0;
            break;
        case 1:
            c = char(rng.bounded(10)); // small type codes and lengths
            break;
        case 2:
            c = "\"\r\n"[rng.bounded(3)];
            break;
        default:
            c = char(rng.bounded(256));
        }
    }
    return b;
}

quint32 seed()
{
    const quint32 s = QRandomGenerator::global()->generate();
    qInfo("seed %u", s);
    return s;
}

} // namespace

void TestReaderFuzz::codecsTakeAnyBytes()
{
    QRandomGenerator rng(seed());
    for (int i = 0; i < 20000; ++i) {
        const QByteArray bytes = randomBytes(rng, 80);
        const int L = 1 + int(rng.bounded(40));
        const int r = int(rng.bounded(6)) - 1;
        const QByteArray rec = RecordCodec::recordBytes(bytes, L, r);
        QCOMPARE(rec.size(), L);
        const QString s = RecordCodec::decodeString(rec);
        QVERIFY(s.size() <= std::max(0, L - 2));
        const QVariant v = RecordCodec::decodeVariant(rec);
        if (v.typeId() == QMetaType::QString)
            QVERIFY(v.toString().size() <= std::max(0, L - 4));
        RecordCodec::toNumber(v);
        const QStringList items = QuotedListFile::decode(bytes);
        QVERIFY(items.size() <= bytes.count('\n') + 1);
        // What we read back we can write again, unless it holds what a list cannot.
        QByteArray out;
        RecordCodec::patch(bytes, L, r, rec);
        QuotedListFile::encode(items, &out);
    }
}

void TestReaderFuzz::settingsReadersTakeAnyFile()
{
    QRandomGenerator rng(seed());
    TempProgramFolder tmp;
    // Each case writes three files and reads them back: a few hundred keep the
    // sanitised build quick.
    for (int i = 0; i < 400; ++i) {
        tmp.put("GColor3.Fil", randomBytes(rng, 800));
        tmp.put("Gcolor1.Fls", randomBytes(rng, 900));
        tmp.put("HINV3.Fil", randomBytes(rng, 40));
        const auto d = Settings::readStartDisplay(tmp.folder());
        QVERIFY(d.heightTwips >= 11100 && d.widthTwips >= 15100);
        QVERIFY(Settings::readGuideLines(tmp.folder()) <= 1);
        const auto g = Settings::readGridBackground(tmp.folder());
        if (g.kind == Settings::GridBackgroundSetting::Wallpaper)
            QVERIFY(g.wallpaper >= 1 && g.wallpaper <= 16);
        if (g.kind == Settings::GridBackgroundSetting::Color)
            QVERIFY(g.color <= 0xFFFFFF);
        const auto c = Settings::readStartColor(tmp.folder());
        QVERIFY(c.color <= 0xFFFFFF);
        Settings::readGridTextColor(tmp.folder());
        QVERIFY(Settings::readCatalogueTextColor(tmp.folder()) <= 0xFFFFFF);
    }
}

QTEST_GUILESS_MAIN(TestReaderFuzz)
#include "tst_readerfuzz.moc"
