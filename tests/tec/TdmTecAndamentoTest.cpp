// Service lines: a new line's defaults and item, the hour pricing and the
// worked minutes, the product rule, the checks and pricing of a save, the
// items a purchase order's line inserts, what follows saving and deleting,
// and what saving a line costs in statements.

#include "tests/tec/AndamentoFixture.h"

#include "host/HostLog.h"
#include "host/PilvCpr70.h"
#include "host/db/Database.h"
#include "tests/support/OutraMesa.h"
#include "tests/support/TestDatabase.h"

namespace tectest {
namespace {

using host::data::DatasetState;

// Adds nothing to AndamentoTest. The tests drive its helpers on order 7: servico writes a line,
// novoServico starts a line of 1 × 40, and precosHora, precoHoras and minutos handle hour prices
// and worked time.
class ServicosTest : public AndamentoTest {};

// ---- new line ------------------------------------------------------------------------

TEST_F(ServicosTest, NewLineDefaultsByKindOfOrder)
{
    servico(7, 4, 10);   // the order's highest line
    abrirServicos();
    TdmTec& tec = *dmTec;
    tec.quOSAndamento->append();
    // The new line's number is the order's highest plus one: 4 + 1 = 5.
    EXPECT_EQ(tec.quOSAndamentoAACODIGO->asInteger(), 5);
    EXPECT_EQ(tec.quOSAndamentoAOCODIGO->asInteger(), 7);
    EXPECT_EQ(tec.quOSAndamentoAOITCODIGO->asInteger(), 1) << "the current item";
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAQUANTIDADE), 1) << "kind A";
    EXPECT_EQ(texto(tec.quOSAndamentoAAAUTORIZADO), "S");
    EXPECT_EQ(texto(tec.quOSAndamentoAATIPO), "3");
    EXPECT_EQ(tec.quOSAndamentoAADATA->asDateTime().date(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAHHORA1), 0) << "every float zeroed";
    // The last hook recorded is ONNEWRECORD, which shows the new-record handler ran as part of
    // append.
    EXPECT_EQ(host::hookCalls().last().event, "ONNEWRECORD");
    tec.quOSAndamento->cancel();

    // The services are opened again so that the order's new AOREMANUFATURA value is read.
    exec("update AATC01AO set AOREMANUFATURA = 'R' where AOCODIGO = 7");
    abrirServicos();
    tec.quOSAndamento->append();
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAQUANTIDADE), 0) << "a remanufacture order starts without quantity";
    tec.quOSAndamento->cancel();
}

TEST_F(ServicosTest, AnOrderWithoutItemsTakesNoLineUnlessItsDefaultItemCanBeMade)
{
    // With every item of order 7 gone, nothing can supply the new line's AOITCODIGO.
    exec("delete from AATC01AOIT");
    exec("insert into AATC03AE (AECODIGO, AEDESCRICAO) values (99, 'Extintor')");
    abrirServicos();
    TdmTec& tec = *dmTec;
    // A dialog is scripted before the call that raises it, with the text the code is expected to
    // show.
    dialogos->acknowledge("Não há equipamento válido cadastrado");
    EXPECT_THROW(tec.quOSAndamento->append(), host::Abort);
    EXPECT_EQ(tec.quOSAndamento->state(), DatasetState::Browse) << "no row appended";

    parametro("ATREMANUFATURA", "S");
    // Equipment 99 is the AATC03AE row inserted above. With these two parameters, append creates
    // the order's item itself instead of refusing.
    parametro("ATEQUIPAMENTOPADRAO", "99");
    tec.quOSAndamento->append();
    EXPECT_EQ(one("select count(*) from AATC01AOIT where AOCODIGO = 7 and AOITEQUIPCODIGO = 99").toInt(), 1);
    EXPECT_EQ(tec.quOSAndamentoAOITCODIGO->asInteger(), tec.quOSItemAOITCODIGO->asInteger())
        << "the line belongs to the default item";
    tec.quOSAndamento->cancel();
}

// ---- hour pricing and worked minutes -----------------------------------------------

TEST_F(ServicosTest, HourPricingOfTheWorkedExample)
{
    novoServico();
    // The five prices are those of the first through the fifth hour, as the messages below show.
    // In the worked example, 150 minutes is 2.5 hours.
    precosHora("E", 50, 40, 30, 30, 20);
    EXPECT_DOUBLE_EQ(precoHoras("E", 150), 105.00) << "half of the third hour's 30, plus 50 and 40";
    EXPECT_DOUBLE_EQ(precoHoras("C", 150), 120.00) << "rounded up to three hours";
    EXPECT_DOUBLE_EQ(precoHoras("B", 150), 90.00) << "the half hour dropped";
    // 420 minutes is 7 whole hours: 50 + 40 + 30 + 30 + 20 = 170, plus two more hours at 20, gives
    // 210. With no fraction, every mode agrees.
    for (const char* tipo : {"E", "C", "B"})
        EXPECT_DOUBLE_EQ(precoHoras(tipo, 420), 210.00) << tipo << ": every hour after the fifth at the fifth's";
}

TEST_F(ServicosTest, HourPricingAtTheFirstHourAndWithoutPrices)
{
    novoServico();   // 1 x 40
    TdmTec& tec = *dmTec;
    precosHora("E", 50, 40, 30, 30, 20);
    EXPECT_DOUBLE_EQ(precoHoras("B", 59), 40) << "nothing by the hour: quantity x unit value";
    EXPECT_DOUBLE_EQ(precoHoras("C", 59), 50) << "one first hour";
    EXPECT_DOUBLE_EQ(precoHoras("E", 61), 50.66) << "50 + 40/60, cut to cents";
    EXPECT_DOUBLE_EQ(precoHoras("E", 0), 40);
    tec.quOSAndamentoAADESCONTO->setAsFloat(10);
    // The worked example's 105, less the 10 % discount just set, gives 94.50.
    EXPECT_DOUBLE_EQ(precoHoras("E", 150), 94.50) << "the discount on the hours";
    precosHora("E", 0, 0, 0, 0, 0);
    tec.quOSAndamentoAAQUANTIDADE->setAsFloat(3);
    tec.quOSAndamentoAAQUANTIDADEREQUERIDA->setAsFloat(2);
    // The requested total, 2 × 40 = 80, takes no discount, while the line's 3 × 40 = 120 less 10 %
    // gives 108.
    EXPECT_DOUBLE_EQ(precoHoras("E", 150), 108) << "an hour type without prices: 3 x 40 less 10 %";
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALORTOTALREQUERIDO), 80) << "requested: no discount";
}

TEST_F(ServicosTest, WorkedMinutesFromTypedTimes)
{
    novoServico();
    // The minutes run from 23:30 to midnight (30) and on to 00:15 (15).
    EXPECT_EQ(minutos("23:30", "00:15"), 45) << "across midnight";
    EXPECT_EQ(minutos("08:00", "12:00", "30"), 210) << "less the break";
    // From 10:00 back to 09:00 is read as the next day: 23 × 60 = 1380.
    EXPECT_EQ(minutos("10:00", "09:00"), 1380) << "an earlier end is the next day";
    // 20 worked minutes less a 30-minute break would be -10, which is held at 0.
    EXPECT_EQ(minutos("08:00", "08:20", "30"), 0) << "a break longer than the work leaves no minutes";
    dmTec->quOSAndamentoAAHORAINICIO->clear();
    EXPECT_EQ(minutos("  :  ", "01:00"), 60) << "an empty start counts as 0";
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoTotalHoraReferente), 1);
    dmTec->quOSAndamentoAATOTAL->setAsInteger(50);
    // 50 minutes is 0.8333 hours, cut rather than rounded to 0.83.
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoTotalHoraReferente), 0.83) << "hours cut to cents";
}

TEST_F(ServicosTest, SecondsBetweenTimes)
{
    const QDate hoje = QDate::currentDate();
    // The first argument is the later time: 10:00:30 less 10:00 is 30.
    EXPECT_EQ(SegundosEntreHorarios(QDateTime(hoje, QTime(10, 0, 30)), QDateTime(hoje, QTime(10, 0))), 30);
    // 00:00 less 23:59 is -86340 seconds, and adding a day gives 60.
    EXPECT_EQ(SegundosEntreHorarios(QDateTime(hoje, QTime(0, 0)), QDateTime(hoje, QTime(23, 59))), 60 - 86400 + 86400)
        << "the same day's later start: plus a day";
    // Two null date-times give 0 seconds.
    EXPECT_EQ(SegundosEntreHorarios(QDateTime(), QDateTime()), 0);
}

TEST_F(ServicosTest, SavingPricesTheLineByItsHourType)
{
    novoServico();
    TdmTec& tec = *dmTec;
    // Hour type 11 brings its description and hour prices onto the line. The 50 and 40 checked
    // here and below are its first and second hour.
    tec.quOSAndamentoAHCODIGO->setText("11");
    EXPECT_EQ(texto(tec.quOSAndamentoDESCHORA), "Normal");
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAHHORA2), 40);
    // From 08:00 to 10:30 is 150 minutes, the worked example priced 50 + 40 + 15 = 105 once saved.
    minutos("08:00", "10:30");
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALORTOTAL), 40) << "not priced by the hour before the save";
    tec.quOSAndamento->post();
    EXPECT_DOUBLE_EQ(one("select AAVALORTOTAL from AATC01AA where AOCODIGO = 7").toDouble(), 105);
    EXPECT_DOUBLE_EQ(valor(tec.quOSAOVALORSERVICO), 105) << "the order's services re-totalled";

    tec.quOSAndamento->edit();
    dialogos->acknowledge("Código não encontrado.");
    // An unknown hour type aborts and leaves the prices of type 11 on the line.
    EXPECT_THROW(tec.quOSAndamentoAHCODIGO->setText("12"), host::Abort);
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAHHORA1), 50) << "the prices stay";
    tec.quOSAndamento->cancel();
}

TEST_F(ServicosTest, PricingByPrintedQuantity)
{
    parametro("ATHORAPORQTDEIMPRESSA", "S");
    // The first hour of type 11 is priced at 60, so a printed quantity of 1.5 means 90 minutes and
    // 60 × 1.5 = 90.
    exec("update AATC04AH set AHHORA1 = 60 where AHCODIGO = 11");
    novoServico();
    TdmTec& tec = *dmTec;
    tec.quOSAndamentoAHCODIGO->setAsInteger(11);
    tec.quOSAndamentoAAQUANTIDADEIMPRESSA->setAsFloat(1.5);
    tec.quOSAndamento->post();
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALOR), 60);
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAQUANTIDADE), 1);
    EXPECT_EQ(tec.quOSAndamentoAATOTAL->asInteger(), 90);
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALORTOTAL), 90);

    // The stored total is changed behind the dataset and then refreshed. Saving an edit that
    // leaves the printed quantity alone keeps the 77.
    UpdateCampo("AATC01AA", "AAVALORTOTAL", "77", "where AOCODIGO = 7");
    tec.quOSAndamento->refresh();
    tec.quOSAndamento->edit();
    tec.quOSAndamentoAAOBSERVACAO->setAsString("sem mudança de preço");
    tec.quOSAndamento->post();
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALORTOTAL), 77) << "an unchanged line is not priced again";

    tec.quOSAndamento->edit();
    // A changed printed quantity prices the line again: 60 × 2 = 120.
    tec.quOSAndamentoAAQUANTIDADEIMPRESSA->setAsFloat(2);
    tec.quOSAndamento->post();
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALORTOTAL), 120);

    // A line with no hour type keeps its entered 1 × 40 whatever the printed quantity.
    novoServico();
    tec.quOSAndamentoAAQUANTIDADEIMPRESSA->setAsFloat(3);
    tec.quOSAndamento->post();
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALORTOTAL), 40) << "no hour type: as entered";
}

TEST_F(ServicosTest, WorkedMinutesFromTheTimeEntriesInModeT)
{
    parametro("ATMODOEMPRESA", "T");
    exec("insert into AATC01AAIT (AOCODIGO, AACODIGO, AAITSEQUENCIA, AAITINICIO, AAITFIM) values"
         " (7, 1, 1, '2026-01-05 08:00', '2026-01-05 09:00')");
    exec("insert into AATC01AAIT (AOCODIGO, AACODIGO, AAITSEQUENCIA, AAITINICIO, AAITFIM) values"
         " (7, 1, 2, '2026-01-05 14:00', '2026-01-05 14:30')");
    novoServico();
    TdmTec& tec = *dmTec;
    tec.quOSAndamentoAHCODIGO->setAsInteger(11);
    tec.quOSAndamento->post();
    EXPECT_EQ(tec.quOSAndamentoAATOTAL->asInteger(), 90);
    // The first 60 minutes are priced at 50, and the 30 minutes of the second hour at 40/60 each
    // (20), giving 70.
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALORTOTAL), 70) << "50 + 40/60 x 30";
}

// The entries' span comes back as a fraction of a day: 13 minutes must not
// become 12.999... and be cut to 12.
TEST_F(ServicosTest, WorkedMinutesFromTheTimeEntriesAreNotCutShortByOneMinute)
{
    parametro("ATMODOEMPRESA", "T");
    exec("insert into AATC01AAIT (AOCODIGO, AACODIGO, AAITSEQUENCIA, AAITINICIO, AAITFIM) values"
         " (7, 1, 1, '2026-01-05 08:00', '2026-01-05 08:13')");
    novoServico();
    TdmTec& tec = *dmTec;
    tec.quOSAndamentoAHCODIGO->setAsInteger(11);
    tec.quOSAndamento->post();
    EXPECT_EQ(tec.quOSAndamentoAATOTAL->asInteger(), 13);
    // 13 minutes at 50/60 each is 10.833, cut to 10.83.
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALORTOTAL), 10.83) << "50/60 x 13";

    exec("insert into AATC01AAIT (AOCODIGO, AACODIGO, AAITSEQUENCIA, AAITINICIO, AAITFIM) values"
         " (7, 1, 2, '2026-01-05 09:00', '2026-01-05 09:26')");
    // A save with no field changed still sums the entries again: 13 + 26 = 39.
    tec.quOSAndamento->edit();
    tec.quOSAndamento->post();
    EXPECT_EQ(tec.quOSAndamentoAATOTAL->asInteger(), 39);
}

// ---- product rule --------------------------------------------------------------------

TEST_F(ServicosTest, ChoosingAServiceProduct)
{
    novoServico();
    TdmTec& tec = *dmTec;
    EXPECT_EQ(texto(tec.quOSAndamentoDESCRICAO), "Mão de obra");
    EXPECT_EQ(texto(tec.quOSAndamentoDESCRICAOGRUPO), "Fixação") << "the group's look-up";
    EXPECT_EQ(texto(tec.quOSAndamentoUNIDADE_MEDIDA), "H");
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALOR), 40);
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALORTOTAL), 40);

    dialogos->acknowledge("Código não encontrado.");
    // X1 is not a service product here. The field is left null rather than holding the rejected
    // code.
    EXPECT_THROW(tec.quOSAndamentoPRCODIGO->setText("X1"), host::Abort) << "not a service product";
    EXPECT_TRUE(tec.quOSAndamentoPRCODIGO->isNull());
    parametro("ATREMANUFATURA", "S");
    tec.quOSAndamentoPRCODIGO->setText("X1");
    // The line takes X1's own value of 15 once remanufacture is on.
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALOR), 15) << "in remanufacture any product serves";
}

TEST_F(ServicosTest, PromotionEndsTheDayBeforeItsDate)
{
    // 33.339 is cut, not rounded, to 33.33.
    exec("update ACEC1101 set PRPRECOPROMOCIONAL = 33.339 where CODIGO = 'S1'");
    novoServico();
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAAVALOR), 33.33) << "no end date: always";
    dmTec->quOSAndamento->cancel();
    // A promotion dated today is no longer applied, and one dated tomorrow is. The price holds
    // only while its date is still ahead.
    exec("update ACEC1101 set PRDATAPROMOCAO = '" + QDate::currentDate().toString("yyyy-MM-dd") +
         "' where CODIGO = 'S1'");
    novoServico();
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAAVALOR), 40) << "its last day no longer";
    dmTec->quOSAndamento->cancel();
    exec("update ACEC1101 set PRDATAPROMOCAO = '" + QDate::currentDate().addDays(1).toString("yyyy-MM-dd") +
         "' where CODIGO = 'S1'");
    novoServico();
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAAVALOR), 33.33);
    EXPECT_TRUE(texto(dmTec->quOSAndamentoAAPROMOCAO).isEmpty()) << "the flag is never set here";
}

TEST_F(ServicosTest, DiscountSourcesAndPriceTables)
{
    parametro("ATDESCONTOPECA", "C");
    novoServico();
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAADESCONTO), 3) << "the customer's";
    dmTec->quOSAndamento->cancel();
    parametro("ATDESCONTOPECA", "P");
    novoServico();
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAADESCONTO), 4) << "the product's";
    // The product's 4 % off 40 gives 38.4.
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAAVALORTOTAL), 38.4);
    dmTec->quOSAndamento->cancel();
    parametro("ATDESCONTOPECA", "E");
    novoServico();
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAADESCONTO), 0) << "E is a source of parts lines only";
    dmTec->quOSAndamento->cancel();

    parametro("ATDESCONTOPECA", "");
    parametro("ATTABELAPRECO", "S");
    // This is a per-customer price row for S1 and customer 00001. A nonzero PDDESCONTO is taken as
    // the discount and leaves the value alone, while a zero one makes PDVALOR the value.
    exec("insert into ACEC11PD (PRCODIGO, CLCODIGO, PDDESCONTO, PDVALOR) values ('S1', '00001', 5, 80)");
    novoServico();
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAADESCONTO), 5);
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAAVALOR), 40) << "a discount: the value stays";
    dmTec->quOSAndamento->cancel();
    exec("update ACEC11PD set PDDESCONTO = 0");
    novoServico();
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAAVALOR), 80);
    dmTec->quOSAndamento->cancel();

    parametro("ATTABELAPRECO", "R");
    // Under R, the service discount RADESCONTOSERV (6) is the one taken, not the product discount
    // RADESCONTOPROD (9).
    exec("update or insert into RAMO (COD_RAMO, RADESCONTOSERV, RADESCONTOPROD) values ('R1', 6, 9)"
         " matching (COD_RAMO)");
    novoServico();
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAADESCONTO), 6) << "the line of business's service discount";
}

TEST_F(ServicosTest, KindOfServicePricesTheLineInRemanufacture)
{
    parametro("ATREMANUFATURA", "S");
    // The product's price-list code CO2 becomes the line's kind. Its ACEC11DA row then prices the
    // line at 55.
    exec("update ACEC1101 set COD_LISTA_PRECO = 'CO2' where CODIGO = 'S1'");
    exec("insert into ACEC11DA (PRCODIGO, DAESPECIE, DAVALOR) values ('S1', 'CO2', 55)");
    exec("insert into ACEC11DA (PRCODIGO, DAESPECIE, DAVALOR) values ('S1', 'PQS', 0)");
    novoServico();
    EXPECT_EQ(texto(dmTec->quOSAndamentoAAESPECIE), "CO2");
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAAVALOR), 55);
    dmTec->quOSAndamentoAAESPECIE->setAsString("PQS");
    EXPECT_DOUBLE_EQ(valor(dmTec->quOSAndamentoAAVALOR), 55) << "a kind without value keeps the value";
}

TEST_F(ServicosTest, TypedQuantity)
{
    novoServico();
    TdmTec& tec = *dmTec;
    // The decimal comma is accepted: 2.5 × 40 = 100.
    tec.quOSAndamentoAAQUANTIDADE->setText("2,5");
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAQUANTIDADE), 2.5);
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAVALORTOTAL), 100);
    dialogos->acknowledge("Valor abc inválido.");
    // Invalid text aborts before the field changes, so the 2.5 stays.
    EXPECT_THROW(tec.quOSAndamentoAAQUANTIDADE->setText("abc"), host::Abort);
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAQUANTIDADE), 2.5);
}

TEST_F(ServicosTest, LookUpsOfTechnicianCheckItemAndEquipment)
{
    tecnico(3, "Ana", "S");
    exec("insert into AUGC20IV (IVCODIGO, IVDESCRICAO, PRCODIGO) values (4, 'Freios', 'S1')");
    exec("update AATC01AOIT set AOITEQUIPCODIGO = 21, AOITEQUIPDESCRICAO = 'Furadeira' where AOITCODIGO = 1");
    novoServico();
    TdmTec& tec = *dmTec;
    tec.quOSAndamentoATCODIGO->setAsInteger(3);
    EXPECT_EQ(texto(tec.quOSAndamentoATNOME), "Ana");
    tec.quOSAndamentoIVCODIGO->setAsInteger(4);
    EXPECT_EQ(texto(tec.quOSAndamentoIVDESCRICAO), "Freios");
    tec.quOSAndamentoAOITEQUIPCODIGO->setText("21");
    EXPECT_EQ(texto(tec.quOSAndamentoEQUIPAMENTO), "Furadeira");
    dialogos->acknowledge("Código não encontrado.");
    EXPECT_THROW(tec.quOSAndamentoAOITEQUIPCODIGO->setText("22"), host::Abort);
}

// ---- checks before saving ----------------------------------------------------------

TEST_F(ServicosTest, RequiredItemDescriptionAndKind)
{
    abrirServicos();
    TdmTec& tec = *dmTec;
    tec.quOSAndamento->append();
    // The checks run in order: item, then description, then kind of refill. Each refused post
    // keeps the row in Insert.
    tec.quOSAndamentoAOITCODIGO->clear();
    dialogos->acknowledge("Preenchimento do equipamento obrigatório");
    EXPECT_THROW(tec.quOSAndamento->post(), host::Abort);
    tec.quOSAndamentoAOITCODIGO->setAsInteger(1);
    dialogos->acknowledge("Preenchimento da descrição do serviço obrigatório");
    EXPECT_THROW(tec.quOSAndamento->post(), host::Abort);
    EXPECT_EQ(tec.quOSAndamento->state(), DatasetState::Insert) << "the row stays in edit";
    parametro("ATUTILIZACONTRATOS", "S");
    // With contracts a line may go without a description, not without a service as well.
    dialogos->acknowledge("Preenchimento da descrição do serviço obrigatório");
    EXPECT_THROW(tec.quOSAndamento->post(), host::Abort);
    // With contracts, a product stands in for the cleared description. Only the kind of refill is
    // still asked once remanufacture is on.
    tec.quOSAndamentoPRCODIGO->setAsString("S1");
    tec.quOSAndamentoDESCRICAO->clear();
    parametro("ATREMANUFATURA", "S");
    dialogos->acknowledge("Preenchimento da Espécie de Recarga obrigatório");
    EXPECT_THROW(tec.quOSAndamento->post(), host::Abort);
    tec.quOSAndamentoAAESPECIE->setAsString("CO2");
    tec.quOSAndamento->post();
    EXPECT_EQ(one("select count(*) from AATC01AA where AOCODIGO = 7").toInt(), 1) << "no description with contracts";
}

TEST_F(ServicosTest, KeyTakenAgainAndStandardQuantityPassword)
{
    parametro("ATMODOEMPRESA", "P");
    parametro("ATSENHAOPERACOESESPECIAIS", "segredo");
    exec("update ACEC1101 set PRQUANTIDADEPADRAO = 2 where CODIGO = 'S1'");
    novoServico();
    TdmTec& tec = *dmTec;
    // A new line starts with the product's PRQUANTIDADEPADRAO.
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAQUANTIDADE), 2) << "the standard quantity";
    servico(7, 1, 10);   // another station saved line 1 meanwhile
    tec.quOSAndamentoAAQUANTIDADE->setAsFloat(3);
    // A quantity of 3 differs from the standard 2, so the special-operations password is asked.
    // The wrong one is followed by "Senha inválida!" and an abort.
    dialogos->enter("errada", "difere da qtde. padrão").acknowledge("Senha inválida!");
    EXPECT_THROW(tec.quOSAndamento->post(), host::Abort);
    dialogos->enter("segredo", "difere da qtde. padrão");
    tec.quOSAndamento->post();
    // The line began as number 1. Since 1 was taken after the append, the number is read again at
    // save and becomes 2.
    EXPECT_EQ(tec.quOSAndamentoAACODIGO->asInteger(), 2) << "the key read again before the insert";
}

TEST_F(ServicosTest, CheckItemRecordsTheVehiclesLastVerification)
{
    parametro("ATSITUACAOPORITEM", "S");
    // Vehicle 8 has two check items. Only the one on the saved line gets today's date.
    exec("insert into AUGC20EVIV (EVCODIGO, IVCODIGO) values (8, 4)");
    exec("insert into AUGC20EVIV (EVCODIGO, IVCODIGO) values (8, 5)");
    novoServico();
    TdmTec& tec = *dmTec;
    tec.quOSAndamentoEVCODIGO->setAsInteger(8);
    tec.quOSAndamentoIVCODIGO->setAsInteger(4);
    tec.quOSAndamento->post();
    EXPECT_EQ(one("select EVIVDATAULTIMAVERIFICACAO from AUGC20EVIV where IVCODIGO = 4").toDateTime().date(),
              QDate::currentDate());
    EXPECT_TRUE(one("select EVIVDATAULTIMAVERIFICACAO from AUGC20EVIV where IVCODIGO = 5").isNull());

    novoServico();
    tec.quOSAndamentoEVCODIGO->setAsInteger(8);
    tec.quOSAndamentoIVCODIGO->setAsInteger(5);
    // A line with quantity 0 leaves its check item's date null.
    tec.quOSAndamentoAAQUANTIDADE->setAsFloat(0);
    tec.quOSAndamento->post();
    EXPECT_TRUE(one("select EVIVDATAULTIMAVERIFICACAO from AUGC20EVIV where IVCODIGO = 5").isNull())
        << "a check item without quantity was not done";
}

TEST_F(ServicosTest, ALineNotSavedRecordsNoVerification)
{
    parametro("ATSITUACAOPORITEM", "S");
    parametro("ATMODOEMPRESA", "P");
    parametro("ATSENHAOPERACOESESPECIAIS", "segredo");
    exec("update ACEC1101 set PRQUANTIDADEPADRAO = 2 where CODIGO = 'S1'");
    exec("insert into AUGC20EVIV (EVCODIGO, IVCODIGO) values (8, 4)");
    novoServico();
    TdmTec& tec = *dmTec;
    tec.quOSAndamentoEVCODIGO->setAsInteger(8);
    tec.quOSAndamentoIVCODIGO->setAsInteger(4);
    tec.quOSAndamentoAAQUANTIDADE->setAsFloat(3);
    dialogos->enter("errada", "difere da qtde. padrão").acknowledge("Senha inválida!");
    EXPECT_THROW(tec.quOSAndamento->post(), host::Abort);
    tec.quOSAndamento->cancel();
    // Committing after the cancel shows that nothing was left pending from the refused save
    // either.
    dmGlobal->IBTransaction1->commitRetaining();
    EXPECT_TRUE(one("select EVIVDATAULTIMAVERIFICACAO from AUGC20EVIV where IVCODIGO = 4").isNull())
        << "the save was refused: the vehicle was not verified";

    // A line whose write fails records nothing either.
    novoServico();
    tec.quOSAndamentoEVCODIGO->setAsInteger(8);
    tec.quOSAndamentoIVCODIGO->setAsInteger(4);
    exec("create exception E_TESTE 'servico travado'");
    // The trigger makes every insert into AATC01AA fail, so this post reaches the write and fails
    // there.
    exec("create trigger TR_TESTE for AATC01AA before insert as begin exception E_TESTE; end");
    EXPECT_ANY_THROW(tec.quOSAndamento->post());
    tec.quOSAndamento->cancel();
    dmGlobal->IBTransaction1->commitRetaining();
    EXPECT_TRUE(one("select EVIVDATAULTIMAVERIFICACAO from AUGC20EVIV where IVCODIGO = 4").isNull());
}

// ---- items inserted by a service -----------------------------------------------------

TEST_F(ServicosTest, ARequestedQuantityOfAPurchaseOrderInsertsOneItemPerUnit)
{
    parametro("ATEQUIPAMENTOPADRAO", "99");
    // New item keys are drawn after 100, so the items this service inserts never reuse key 1.
    exec("set generator gen_aoitcodigo to 100");
    exec("update AATC01AO set AOREMANUFATURA = 'C' where AOCODIGO = 7");
    exec("update AATC01AOIT set AOITEQUIPCODIGO = 99 where AOITCODIGO = 1");   // the placeholder
    novoServico();
    TdmTec& tec = *dmTec;
    // The typed 2,5 is the requested quantity. "Sim" accepts inserting one item per unit, rounded
    // up: 2.5 gives 3.
    dialogos->enter("2,5", "Informe a quantidade desejada:").answer("Sim", "Deseja inserir itens desse serviço?");
    tec.quOSAndamento->post();
    // Every scripted dialog was consumed, so none was skipped or asked twice.
    EXPECT_EQ(dialogos->pending(), 0);
    EXPECT_DOUBLE_EQ(valor(tec.quOSAndamentoAAQUANTIDADEREQUERIDA), 2.5);
    EXPECT_EQ(one("select count(*) from AATC01AOIT where AOCODIGO = 7 and AOITEQUIPCODIGO = 99").toInt(), 0)
        << "the placeholder gives way";
    EXPECT_EQ(one("select count(*) from AATC01AOIT where AOCODIGO = 7 and AOITEQUIPDESCRICAO = 'S1'"
                  " and AACODIGO = 1 and AOITORIGINAL = 'S' and AOITQUANTIDADE = 1").toInt(),
              3)
        << "2.5 gives 3";
    EXPECT_EQ(tec.quOSAndamentoAOITCODIGO->asInteger(), tec.quOSItemAOITCODIGO->asInteger());
    EXPECT_NE(tec.quOSAndamentoAOITCODIGO->asInteger(), 1);
    EXPECT_EQ(tec.quOSItem->beforePost != nullptr && tec.quOSItem->afterPost != nullptr, true)
        << "the item handlers attached again";

    novoServico();
    // "Não" declines the items: the count stays at the first line's 3.
    dialogos->enter("1").answer("Não");
    tec.quOSAndamento->post();
    EXPECT_EQ(one("select count(*) from AATC01AOIT where AOCODIGO = 7").toInt(), 3) << "no items without Sim";
}

TEST_F(ServicosTest, ALineWhoseWriteFailsTakesBackTheItemsItInserted)
{
    parametro("ATEQUIPAMENTOPADRAO", "99");
    exec("set generator gen_aoitcodigo to 100");
    exec("update AATC01AO set AOREMANUFATURA = 'C' where AOCODIGO = 7");
    exec("update AATC01AOIT set AOITEQUIPCODIGO = 99 where AOITCODIGO = 1");   // the placeholder
    exec("create exception E_TESTE 'servico travado'");
    // The line's write is made to fail after its items were inserted, as the assertions below
    // show.
    exec("create trigger TR_TESTE for AATC01AA before insert as begin exception E_TESTE; end");
    novoServico();
    TdmTec& tec = *dmTec;
    tec.quOSAndamentoAAQUANTIDADEREQUERIDA->setAsFloat(2);
    dialogos->answer("Sim", "Deseja inserir itens desse serviço?");
    EXPECT_ANY_THROW(tec.quOSAndamento->post());
    EXPECT_EQ(one("select count(*) from AATC01AOIT where AOCODIGO = 7 and AOITEQUIPDESCRICAO = 'S1'").toInt(), 0);
    EXPECT_EQ(one("select count(*) from AATC01AOIT where AOCODIGO = 7 and AOITEQUIPCODIGO = 99").toInt(), 1)
        << "the placeholder is back";
    // The line is moved back to item 1, the restored placeholder, since the inserted items are
    // gone.
    EXPECT_EQ(tec.quOSAndamentoAOITCODIGO->asInteger(), 1) << "the line points at an item that exists";
    EXPECT_EQ(tec.quOSItem->recordCount(), 1);

    // Saved again once the table accepts it: the items of this save only.
    exec("drop trigger TR_TESTE");
    dialogos->answer("Sim", "Deseja inserir itens desse serviço?");
    tec.quOSAndamento->post();
    EXPECT_EQ(one("select count(*) from AATC01AOIT where AOCODIGO = 7 and AOITEQUIPDESCRICAO = 'S1'").toInt(), 2);
    // A requested quantity of 2 makes two items. The placeholder gives way again, so the order
    // holds only those two.
    EXPECT_EQ(one("select count(*) from AATC01AOIT where AOCODIGO = 7").toInt(), 2);
}

// Another desk's line 1 written and not yet committed: the line is stored
// once under the next number, and the items its service inserted with it.
TEST_F(ServicosTest, ALineWhoseNumberAnotherDeskHoldsTakesItsItemsToTheNext)
{
    exec("set generator gen_aoitcodigo to 100");
    exec("update AATC01AO set AOREMANUFATURA = 'C' where AOCODIGO = 7");
    testsupport::OutraMesa outra(dbPath, "insert into AATC01AA (AOCODIGO, AACODIGO, AOITCODIGO) values (7, 1, 1)");
    novoServico();
    dmTec->quOSAndamentoAAQUANTIDADEREQUERIDA->setAsFloat(2);
    dialogos->answer("Sim", "Deseja inserir itens desse serviço?");
    dmTec->quOSAndamento->post();
    // A fresh connection sees only committed rows. It shows that the line was stored as 2 and that
    // every item it inserted carries AACODIGO 2.
    host::db::Connection leitura;
    leitura.open({dbPath});
    host::db::Transaction gravado(leitura);
    EXPECT_EQ(host::db::selectValue(gravado, "select list(AACODIGO) from AATC01AA where AOCODIGO = 7").toString(),
              "2");
    EXPECT_EQ(host::db::selectValue(gravado, "select list(distinct AACODIGO) from AATC01AOIT where AOCODIGO = 7"
                                             " and AOITEQUIPDESCRICAO = 'S1'")
                  .toString(),
              "2");
}

TEST_F(ServicosTest, ItemsOfAServiceAreAllOrNone)
{
    exec("update AATC01AO set AOREMANUFATURA = 'C' where AOCODIGO = 7");
    novoServico();
    TdmTec& tec = *dmTec;
    tec.quOSAndamentoAAQUANTIDADEREQUERIDA->setAsFloat(2);
    // The second item's key is taken: its insert fails.
    exec("set generator gen_aoitcodigo to 100");
    // Item 102 already exists, so the second inserted item collides with it. The first insert is
    // undone with it.
    item(102, 7);
    dialogos->answer("Sim");
    EXPECT_ANY_THROW(tec.quOSAndamento->post());
    EXPECT_EQ(one("select count(*) from AATC01AOIT where AOCODIGO = 7 and AOITEQUIPDESCRICAO = 'S1'").toInt(), 0);
    // The item handlers are attached again even though the insertion failed.
    EXPECT_EQ(tec.quOSItem->beforePost != nullptr, true);
}

// ---- after saving and deleting ---------------------------------------------------------

TEST_F(ServicosTest, SavingCommitsAndDeletingLeavesAnAuditAndANewTotal)
{
    servico(7, 1, 30);
    novoServico();
    TdmTec& tec = *dmTec;
    tec.quOSAndamento->post();
    EXPECT_EQ(texto(tec.quOSAndamentoDESCRICAO), "Mão de obra") << "read again with its joined columns";
    // The existing line's 30 plus the new 40 gives the order's services 70.
    EXPECT_DOUBLE_EQ(valor(tec.quOSAOVALORSERVICO), 70);
    EXPECT_EQ(host::hookCalls().last().event, "AFTERPOST");
    // Rolling back right after the post still leaves both lines, so the post had committed.
    dmGlobal->IBTransaction1->rollbackRetaining();
    EXPECT_EQ(one("select count(*) from AATC01AA where AOCODIGO = 7").toInt(), 2) << "committed by the post";

    abrirServicos();
    tec.quOSAndamento->last();
    tec.quOSAndamento->remove();
    EXPECT_DOUBLE_EQ(valor(tec.quOSAOVALORSERVICO), 30);
    EXPECT_EQ(one("select count(*) from ARQLOG where ACAO = 'Deletou Serviço da O.S.'"
                  " and OBSERVACAO = 'Número O.S./Código:7/S1'").toInt(),
              1);
    EXPECT_EQ(host::hookCalls().last().event, "AFTERDELETE");
}

// A line number is reused (the order's highest plus one): the time entries
// and defects of a deleted line must not pass to the next line, whose worked
// minutes are summed from its entries under company mode "T".
class ExclusaoServicoTest : public ServicosTest {
protected:
    void SetUp() override
    {
        ServicosTest::SetUp();
        servico(7, 1, 30);
        servico(7, 2, 40);
        for (int linha : {1, 2}) {
            exec(QString("insert into AATC01AAIT (AOCODIGO, AACODIGO, AAITSEQUENCIA, AAITINICIO, AAITFIM)"
                         " values (7, %1, 1, '2026-03-02 08:00', '2026-03-02 10:00')")
                     .arg(linha));
            exec(QString("insert into AATC01AAAD (AAADSEQUENCIA, ADCODIGO, AACODIGO, AOCODIGO, AOITCODIGO)"
                         " values (%1, 1, %1, 7, 1)")
                     .arg(linha));
        }
        abrirServicos();
        ASSERT_TRUE(dmTec->quOSAndamento->locate("AACODIGO", 2));
    }
    // Each intact line counts 2: one time entry plus one defect.
    int detalhes(int linha)
    {
        return one(QString("select count(*) from AATC01AAIT where AOCODIGO = 7 and AACODIGO = %1").arg(linha)).toInt() +
               one(QString("select count(*) from AATC01AAAD where AOCODIGO = 7 and AACODIGO = %1").arg(linha)).toInt();
    }
    // Seen from another connection: what is committed.
    int gravadas(const QString& condicao)
    {
        // A new connection shows only what is committed, never this transaction's pending work.
        host::db::Connection outra;
        outra.open({dbPath});
        host::db::Transaction transacao(outra);
        return host::db::selectValue(transacao, "select count(*) from AATC01AAIT where " + condicao).toInt();
    }
};

TEST_F(ExclusaoServicoTest, ADeletedLineTakesItsTimeEntriesAndDefects)
{
    dmTec->quOSAndamento->remove();
    EXPECT_EQ(detalhes(2), 0);
    EXPECT_EQ(detalhes(1), 2) << "another line keeps its own";
    dmGlobal->IBTransaction1->commitRetaining();
    EXPECT_EQ(gravadas("AOCODIGO = 7 and AACODIGO = 2"), 0) << "durable with the deletion";

    // The next line takes number 2 again and starts without worked time.
    dmGlobal->SetParametro("ATMODOEMPRESA", "T");
    novoServico();
    // The highest line is now 1, so the new line takes 2 again.
    ASSERT_EQ(dmTec->quOSAndamentoAACODIGO->asInteger(), 2);
    dmTec->quOSAndamento->post();
    EXPECT_EQ(dmTec->quOSAndamentoAATOTAL->asInteger(), 0);
}

TEST_F(ExclusaoServicoTest, ALineWhoseDeletionFailsKeepsItsTimeEntriesAndDefects)
{
    exec("create exception E_TESTE 'servico travado'");
    // The trigger makes the deletion fail, which must leave the line's entries and defects in
    // place.
    exec("create trigger TR_TESTE for AATC01AA before delete as begin exception E_TESTE; end");
    EXPECT_ANY_THROW(dmTec->quOSAndamento->remove());
    EXPECT_EQ(dmTec->quOSAndamentoAACODIGO->asInteger(), 2);
    EXPECT_EQ(detalhes(2), 2);
    dmGlobal->IBTransaction1->commitRetaining();
    EXPECT_EQ(gravadas("AOCODIGO = 7 and AACODIGO = 2"), 1);
}

TEST_F(ServicosTest, OpeningTheLinesCommitsNothing)
{
    abrirServicos();
    // The update is pending in the shared transaction. Loading the lines must not commit it, so
    // the rollback restores the earlier "01".
    UpdateCampo("AATC01AO", "AOLOCAL", "'99'", "where AOCODIGO = 7");   // pending work of the window
    dmTec->CarregaOSAndamento(7, 0);
    dmGlobal->IBTransaction1->rollbackRetaining();
    EXPECT_EQ(one("select AOLOCAL from AATC01AO where AOCODIGO = 7").toString(), "01") << "still undoable";
}

TEST_F(ServicosTest, TypingAServiceAndSavingTheLineCostsAFixedNumberOfStatements)
{
    modo("");
    abrirServicos();
    TdmTec& tec = *dmTec;
    testsupport::StatementCounter contador;
    tec.quOSAndamento->append();
    tec.quOSAndamentoPRCODIGO->setText("S1");
    // Appending and typing the product costs four statements: the number, the code, the product
    // and its group.
    EXPECT_EQ(contador.count(), 4) << "number, code, product, group";
    tec.quOSAndamento->post();
    // The parts line's 7 (insert, commit, refresh, the services' sum and the
    // header's post with its own commit), the number taken again, the read
    // of whether the order was billed, the savepoint taken and released
    // that keeps the line and the header's totals one unit, and the order's
    // row held as the line is written.
    EXPECT_EQ(contador.count(), 16);
}

}  // namespace
}  // namespace tectest
