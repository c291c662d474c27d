/*
 * Holds the starting numbers of the farm workers and names each of them for a visitor. The
 * initialisers are the values a record has until something overwrites them. Fields passes every
 * name with a mutable reference, so one list can serve a visitor that reads the values and one
 * that fills them. The records nest, from farmData down to the collector and the seeder.
 */
#pragma once
#include "currency/IdleCurrency.h"

namespace lw {

// Hire and training data of the cotton collectors.
struct CottonCollector {
    int totalCollector = 5;
    int purchased = 0;
    IdleCurrency basePrice = IdleCurrency(10);
    // The second argument is the power of ten, so this is 300 × 10^0, that is 300.
    IdleCurrency updateBasePrice = IdleCurrency(300, 0);
    int maxLevel = 100;
    int currentLevel = 0;
    IdleCurrency cottonCollectorTrainMultiplier = IdleCurrency(3, 0);
    float productivity = 45.0f;
    bool isPluckingFirstTime = true;
    IdleCurrency cropWorkerIncome = IdleCurrency(7.2, 0);
    IdleCurrency cropWorkerIncomeMultiplier = IdleCurrency(1.5, 0);

    // A visitor sees only what is listed here, so a new member needs a line of its own. The
    // strings are the names it is given; renaming one makes it a different name to the visitor
    // even if the member stays.
    template <class V>
    void Fields(V& v) {
        v("totalCollector", totalCollector);
        v("purchased", purchased);
        v("basePrice", basePrice);
        v("updateBasePrice", updateBasePrice);
        v("maxLevel", maxLevel);
        v("currentLevel", currentLevel);
        v("cottonCollectorTrainMultiplier", cottonCollectorTrainMultiplier);
        v("productivity", productivity);
        v("isPluckingFirstTime", isPluckingFirstTime);
        v("cropWorkerIncome", cropWorkerIncome);
        v("cropWorkerIncomeMultiplier", cropWorkerIncomeMultiplier);
    }
};

// Hire and training data of the sowers.
struct Seeder {
    int totalSeeder = 5;
    int purchased = 0;
    // Unlike the collector's level, this count has no maximum stored beside it.
    int upgradeCount = 0;
    IdleCurrency seederIncome = IdleCurrency(12.6, 0);
    IdleCurrency sedderIncomeMultiplier = IdleCurrency(1.5, 0);
    IdleCurrency hirebasePrice = IdleCurrency(10, 0);
    IdleCurrency trainBasePrice = IdleCurrency(450, 0);
    IdleCurrency seederTrainMutliplier = IdleCurrency(3, 0);

    // The strings repeat the members' spelling exactly, "sedderIncomeMultiplier" and
    // "seederTrainMutliplier" included.
    template <class V>
    void Fields(V& v) {
        v("totalSeeder", totalSeeder);
        v("purchased", purchased);
        v("upgradeCount", upgradeCount);
        v("seederIncome", seederIncome);
        v("sedderIncomeMultiplier", sedderIncomeMultiplier);
        v("hirebasePrice", hirebasePrice);
        v("trainBasePrice", trainBasePrice);
        v("seederTrainMutliplier", seederTrainMutliplier);
    }
};

// The farm workers' saved hire and upgrade data.
struct ViruradOdiData {
    struct FarmData {
        CottonCollector cottonCollector;
        Seeder seeder;

        // The visitor gets each nested record whole and has to call that record's own Fields to
        // reach the numbers inside.
        template <class V>
        void Fields(V& v) {
            v("cottonCollector", cottonCollector);
            v("seeder", seeder);
        }
    };

    FarmData farmData;

    template <class V>
    void Fields(V& v) {
        v("farmData", farmData);
    }
};

}  // namespace lw
