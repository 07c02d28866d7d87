#include "utils/app_lifetime.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

// Each case makes and ends its own application, so the test has no main
// application of its own.
class AppLifetimeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Deleted while the application still stands, in every application the
    // process makes; one deleted earlier is not deleted again.
    void deletedWhileTheApplicationStands()
    {
        for (int round = 0; round < 2; ++round) {
            int argc = 1;
            char name[] = "test_app_lifetime";
            char *argv[] = {name, nullptr};
            bool deleted = false;
            bool applicationStood = false;
            {
                QCoreApplication app(argc, argv);
                auto *kept = new QObject(&app);
                connect(kept, &QObject::destroyed, [&] {
                    deleted = true;
                    applicationStood = QCoreApplication::instance() != nullptr;
                });
                deleteBeforeApplicationEnds(kept);
                auto *gone = new QObject(&app);
                deleteBeforeApplicationEnds(gone);
                delete gone;
            }
            QVERIFY(deleted);
            QVERIFY(applicationStood);
        }
    }
};

int main(int argc, char *argv[])
{
    AppLifetimeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_app_lifetime.moc"
