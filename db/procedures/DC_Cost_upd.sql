-- Changes a cost line read with the given concurrency value; a line changed or removed since then
-- is refused, so no change of another user is overwritten.
CREATE PROCEDURE DC_Cost_upd @trans_code, @dcc_type, @dcplli_code, @curr_code, @dc_cost, @comment, @creator,
                             @iconcurrency AS
SELECT raise_error(50001, 'The cost line was changed or removed by another user')
WHERE NOT EXISTS (SELECT 1 FROM DC_Cost
                  WHERE TRANS_Code = @trans_code AND DCC_type = @dcc_type AND iConcurrency = @iconcurrency);
UPDATE DC_Cost
SET DCPLLI_Code = @dcplli_code, CURR_code = @curr_code, DC_Cost = @dc_cost, Cost_Comment = @comment,
    Z_Creator = @creator, Z_last_upd = getdate(), iConcurrency = iConcurrency + 1
WHERE TRANS_Code = @trans_code AND DCC_type = @dcc_type;
