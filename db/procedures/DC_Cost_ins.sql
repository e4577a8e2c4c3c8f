-- A new cost line of a DC transaction.
CREATE PROCEDURE DC_Cost_ins @trans_code, @dcc_type, @dcplli_code, @curr_code, @dc_cost, @comment, @creator AS
INSERT INTO DC_Cost (TRANS_Code, DCC_type, DCPLLI_Code, CURR_code, DC_Cost, Cost_Comment, Z_Creator,
                     Z_last_upd, iConcurrency)
VALUES (@trans_code, @dcc_type, @dcplli_code, @curr_code, @dc_cost, @comment, @creator, getdate(), 0);
