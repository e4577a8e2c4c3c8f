-- Demo data of the transport costs: Transvia's pallet price list towards Antwerp charges a minimum
-- of 120 up to 4 pallets (formula Price) and Price*Quantity above, and from its trailer minimum of
-- 34 pallets a trailer price replaces the full-truck price; Nordfret's dangerous-goods surcharge is
-- a share of the transport cost; the messages of the cost engine in English, Dutch and French.

UPDATE DC_PriceListLineItem SET DCPLLI_Qty_From = 4.001 WHERE DCPLLI_Code IN (1101, 1102);

INSERT INTO DC_PriceListLineItem (DCPLLI_Code, DCPLL_Code, DCPLLI_Qty_From, DCPLLI_Qty_To, DCPLLI_Price,
                                  DCPLLI_CURR_Code, PriceFormula, IsReturn, IsTrailer) VALUES
    (1100, 110, 1, 4, 120, 'EUR', 'Price', '', ''),
    (1103, 110, 1, 4, 90, 'EUR', 'Price', 'X', ''),
    (1109, 110, 34, 52, 1250, 'EUR', 'Price', '', 'X'),
    (1119, 111, 34, 52, 1300, 'EUR', 'Price+(Quantity-34)*12', '', 'X');

UPDATE DC_PriceListSurcharge SET DCS_Formula = 'Price+Cost*0.05' WHERE DCPLL_Code = 210 AND DCS_Code = 'ADR';

INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES
    ('E', 5110, 'Qty not supported by price list!!! ($QTY_FOR_COST$)'),
    ('D', 5110, 'Hoeveelheid niet ondersteund door de prijslijst!!! ($QTY_FOR_COST$)'),
    ('F', 5110, 'Quantité non prise en charge par la liste de prix !!! ($QTY_FOR_COST$)');

-- Nordfret towards Brussels-north (prefix 20) takes a whole trailer from 30 pallets on, at a price
-- of its own in place of the per-pallet one.
UPDATE DC_PriceListLine SET DCPLL_Trailer_min = 30 WHERE DCPLL_Code = 213;
INSERT INTO DC_PriceListLineItem (DCPLLI_Code, DCPLL_Code, DCPLLI_Qty_From, DCPLLI_Qty_To, DCPLLI_Price,
                                  DCPLLI_CURR_Code, PriceFormula, IsReturn, IsTrailer) VALUES
    (1239, 213, 30, 33, 940, 'EUR', 'Price', '', 'X');
