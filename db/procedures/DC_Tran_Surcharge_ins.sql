-- Adds the additional surcharge of a shipment.
CREATE PROCEDURE DC_Tran_Surcharge_ins @trans_code, @dcs_code, @dcs_quantity, @dcpll_code AS
INSERT INTO DC_Tran_Surcharge (TRANS_Code, DCS_Code, DCS_quantity, DCS_DCPLL_Code)
VALUES (@trans_code, @dcs_code, COALESCE(@dcs_quantity, 1), @dcpll_code);
